// tessaly: the desktop program. It starts on the splash window, which hands over to the first
// generator window.

#include <QApplication>

#include "app/shell.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    tessaly::app::Shell shell;
    shell.start();
    return QApplication::exec();
}
