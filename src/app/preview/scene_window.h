#pragma once
// The native window the preview draws its object into, with an OpenGL context of its own: frames
// go straight to the screen rather than through the widgets' composition of the whole window.
// Mouse and wheel input is handed on to the widget that holds the window.

#include <QImage>
#include <QOpenGLContext>
#include <QWindow>

#include "app/preview/orbit_camera.h"
#include "app/preview/scene_renderer.h"

namespace tessaly::app {

class SceneWindow : public QWindow {
    Q_OBJECT
public:
    explicit SceneWindow(QObject* inputTarget);
    ~SceneWindow() override;

    static QSurfaceFormat viewFormat();

    void setObject(std::shared_ptr<const PreviewObject> object);
    OrbitCamera& camera() { return camera_; }
    void setWireframe(bool on) { wireframe_ = on; }
    bool wireframe() const { return wireframe_; }
    // Draws the next frame as soon as the events waiting now are handled; calls coalesce.
    void requestFrame();
    // Draws the current view off screen at `pixels` and reads it back.
    QImage grab(QSize pixels);

signals:
    void frameSwapped();

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;

private:
    bool makeCurrent();
    void drawScene(QSize pixels);
    void drawFrame();

    QObject* inputTarget_;
    QOpenGLContext context_;
    SceneRenderer renderer_;
    bool rendererReady_ = false;  // initialized in the context
    OrbitCamera camera_;
    bool wireframe_ = false;
    bool framePending_ = false;
};

}  // namespace tessaly::app
