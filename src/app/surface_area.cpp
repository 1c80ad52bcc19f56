#include "app/surface_area.h"

namespace tessaly::app {

SurfaceArea::SurfaceArea(const QPalette& surfacePalette, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("surfaceArea"));
    setFrameShape(QFrame::NoFrame);
    // Tab goes from control to control, never to the area itself.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setPalette(surfacePalette);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
}

QSize SurfaceArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    return widget() ? widget()->size() + QSize(frame, frame) : QScrollArea::sizeHint();
}

}  // namespace tessaly::app
