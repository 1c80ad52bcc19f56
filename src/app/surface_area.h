#pragma once
// Holds a generator window's surface at its design size. A window larger than the surface
// shows the surface's colour around it; a smaller one, as on a small or highly scaled screen,
// scrolls it, and Tab scrolls the control it reaches into view.

#include <QScrollArea>

namespace tessaly::app {

class SurfaceArea final : public QScrollArea {
    Q_OBJECT
public:
    SurfaceArea(const QPalette& surfacePalette, QWidget* parent);

    // The whole surface, unscrolled; QScrollArea would cap it at a few dozen text lines.
    QSize sizeHint() const override;
};

}  // namespace tessaly::app
