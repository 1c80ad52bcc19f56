#include "app/messages.h"

#include <QMessageBox>

#include "version/version.h"

namespace tessaly::app {
namespace {
FailureReporter& currentReporter() {
    static FailureReporter reporter;
    return reporter;
}
}  // namespace

QString versionText() {
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

void showAbout(QWidget* parent) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("About Tessaly"),
                    QStringLiteral("%1 %2\n\nMakes simple scenery objects for the BVE train "
                                   "simulator (versions 2 to 4): spheres, boxes, cylinders and "
                                   "curved tunnel pieces, written as CSV object files.\n\n"
                                   "Released under the MIT licence.")
                        .arg(QLatin1String(kProductTitle), versionText()),
                    QMessageBox::Ok, parent);
    box.exec();
}

void reportFailure(QWidget* window, const QString& text) {
    if (currentReporter()) {
        currentReporter()(window, text);
        return;
    }
    QMessageBox::warning(window, window ? window->windowTitle() : QStringLiteral("Tessaly"), text);
}

void setFailureReporter(FailureReporter reporter) {
    currentReporter() = std::move(reporter);
}

}  // namespace tessaly::app
