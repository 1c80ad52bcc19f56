#include "app/preview/scene_window.h"

#include <QCoreApplication>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

namespace tessaly::app {

SceneWindow::SceneWindow(QObject* inputTarget) : inputTarget_(inputTarget) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(viewFormat());
    // A click to turn the view leaves the keys with the widgets around it.
    setFlag(Qt::WindowDoesNotAcceptFocus);
    camera_.fit({});
}

SceneWindow::~SceneWindow() {
    if (rendererReady_ && makeCurrent()) {
        renderer_.release();
        context_.doneCurrent();
    }
}

QSurfaceFormat SceneWindow::viewFormat() {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    return format;
}

void SceneWindow::setObject(std::shared_ptr<const PreviewObject> object) {
    renderer_.setObject(std::move(object));
}

// The context is made at the first frame, once the window exists on the display.
bool SceneWindow::makeCurrent() {
    if (!handle()) create();
    if (!context_.isValid()) {
        context_.setFormat(requestedFormat());
        if (!context_.create()) {
            qWarning("The preview cannot draw: no OpenGL context.");
            return false;
        }
    }
    if (!context_.makeCurrent(this)) return false;
    if (!rendererReady_) {
        renderer_.initialize();  // without its shaders it draws the background only
        rendererReady_ = true;
    }
    return true;
}

void SceneWindow::requestFrame() {
    if (framePending_) return;
    framePending_ = true;
    // Low priority lets the mouse moves waiting now turn the camera before the frame is drawn.
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void SceneWindow::drawScene(QSize pixels) {
    context_.functions()->glViewport(0, 0, pixels.width(), pixels.height());
    const float aspect = float(pixels.width()) / float(std::max(pixels.height(), 1));
    renderer_.draw(camera_.view(), camera_.projection(aspect), wireframe_);
}

void SceneWindow::drawFrame() {
    if (!isExposed() || !makeCurrent()) return;
    context_.functions()->glBindFramebuffer(GL_FRAMEBUFFER, context_.defaultFramebufferObject());
    drawScene(size() * devicePixelRatio());
    context_.swapBuffers(this);
    emit frameSwapped();
}

QImage SceneWindow::grab(QSize pixels) {
    if (pixels.isEmpty() || !makeCurrent()) return {};
    // Without alpha, as on screen: blending leaves alpha below 1 at see-through edges.
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setInternalTextureFormat(GL_RGB8);
    QOpenGLFramebufferObject target(pixels, format);
    target.bind();
    drawScene(pixels);
    QImage image = target.toImage();
    target.release();
    return image;
}

bool SceneWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::UpdateRequest:
            framePending_ = false;
            drawFrame();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return QCoreApplication::sendEvent(inputTarget_, event);
        default:
            return QWindow::event(event);
    }
}

void SceneWindow::exposeEvent(QExposeEvent*) {
    if (isExposed()) drawFrame();
}

}  // namespace tessaly::app
