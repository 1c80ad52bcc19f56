#pragma once
// The preview's 3D view: draws an object's meshes shaded in their colours and textures, and
// turns, zooms and slides with the mouse (left drag, wheel, right or middle drag). The drawing
// happens in a native window inside this widget.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <memory>

#include "app/preview/orbit_camera.h"
#include "app/preview/preview_load.h"

namespace tessaly::app {

class SceneWindow;

class ObjectView : public QWidget {
    Q_OBJECT
public:
    explicit ObjectView(QWidget* parent = nullptr);

    // Whether this display can draw the view: it needs desktop OpenGL 3.3.
    static bool available();

    // Shows `object` (null: nothing) and fits it into view, or with `keepView` looks at it as at
    // the object before, when there was one; its buffers are made at the next frame.
    void setObject(std::shared_ptr<const PreviewObject> object, bool keepView = false);
    void resetView();
    void setWireframe(bool on);
    bool wireframe() const;
    OrbitCamera& camera();
    // Asks for a new frame, e.g. after the camera was moved from outside.
    void redraw();
    // Draws the current view off screen at the view's size.
    QImage grabFramebuffer();

signals:
    // A frame reached the screen.
    void frameSwapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    SceneWindow* scene_;  // owned by its container, a child of this widget
    std::shared_ptr<const PreviewObject> object_;
    QPoint lastMouse_;
};

}  // namespace tessaly::app
