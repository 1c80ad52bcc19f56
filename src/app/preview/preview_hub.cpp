#include "app/preview/preview_hub.h"

namespace tessaly::app {

PreviewHub& PreviewHub::instance() {
    static PreviewHub hub;
    return hub;
}

void PreviewHub::follow(QWidget*, const QString&) {}
void PreviewHub::objectWritten(QWidget*, const QString&) {}
void PreviewHub::openPreview(QWidget*) {}
void PreviewHub::windowClosing(QWidget*) {}

}  // namespace tessaly::app
