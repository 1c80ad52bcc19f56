#include "app/output_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

namespace tessaly::app {

QString pathAsTyped(const QString& chosen, const QString& workingFolder) {
    const QString absolute = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    const QString relative = QDir(workingFolder).relativeFilePath(absolute);
    const bool inside = relative != QStringLiteral("..") &&
                        !relative.startsWith(QStringLiteral("../")) &&
                        !QDir::isAbsolutePath(relative);
    return QDir::toNativeSeparators(inside ? relative : absolute);
}

void chooseOutputFile(QLineEdit& outname) {
    const QString workingFolder = QDir::currentPath();
    auto* dialog = new QFileDialog(outname.window(), QStringLiteral("Output file"), workingFolder,
                                   QStringLiteral("CSV object files (*.csv);;All files (*)"));
    dialog->setObjectName(QStringLiteral("outputChooser"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    // Nothing is written until Create, which replaces the file anyway: nothing to confirm yet.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->selectFile(QFileInfo(outname.text()).fileName());
    QObject::connect(dialog, &QFileDialog::fileSelected, &outname,
                     [&outname, workingFolder](const QString& file) {
                         outname.setText(pathAsTyped(file, workingFolder));
                     });
    dialog->open();
}

}  // namespace tessaly::app
