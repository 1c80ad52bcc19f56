#include "app/preview/object_view.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "app/preview/scene_window.h"

namespace tessaly::app {
namespace {

constexpr float kDegreesPerPixel = 0.5f;
constexpr float kZoomPerWheelStep = 0.85f;  // one notch of 120

}  // namespace

bool ObjectView::available() {
    static const bool canDraw = [] {
        const QString platform = QGuiApplication::platformName();
        for (const char* without : {"offscreen", "minimal", "linuxfb", "vnc"})
            if (platform == QLatin1String(without)) return false;
        QOpenGLContext probe;
        probe.setFormat(SceneWindow::viewFormat());
        const auto version = probe.create() ? probe.format().version() : std::pair{0, 0};
        return !probe.isOpenGLES() && version >= std::pair{3, 3};
    }();
    return canDraw;
}

ObjectView::ObjectView(QWidget* parent) : QWidget(parent), scene_(new SceneWindow(this)) {
    setAccessibleName("Object view");
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(160, 120);
    QWidget* container = QWidget::createWindowContainer(scene_, this);
    container->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    connect(scene_, &SceneWindow::frameSwapped, this, &ObjectView::frameSwapped);
}

void ObjectView::setObject(std::shared_ptr<const PreviewObject> object, bool keepView) {
    const bool hadShape = object_ && !object_->bounds.empty;
    object_ = object;
    scene_->setObject(std::move(object));
    if (keepView && hadShape && object_ && !object_->bounds.empty) {
        camera().enclose(object_->bounds);
        redraw();
    } else {
        resetView();
    }
}

void ObjectView::resetView() {
    camera().fit(object_ ? object_->bounds : geometry::Bounds{});
    redraw();
}

void ObjectView::setWireframe(bool on) {
    scene_->setWireframe(on);
    redraw();
}

bool ObjectView::wireframe() const {
    return scene_->wireframe();
}

OrbitCamera& ObjectView::camera() {
    return scene_->camera();
}

void ObjectView::redraw() {
    scene_->requestFrame();
}

QImage ObjectView::grabFramebuffer() {
    return scene_->grab(size() * devicePixelRatio());
}

void ObjectView::mousePressEvent(QMouseEvent* event) {
    lastMouse_ = event->position().toPoint();
}

void ObjectView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint now = event->position().toPoint();
    const QPoint moved = now - lastMouse_;
    lastMouse_ = now;
    if (event->buttons() & Qt::LeftButton) {
        camera().orbit(moved.x() * kDegreesPerPixel, moved.y() * kDegreesPerPixel);
    } else if (event->buttons() & (Qt::RightButton | Qt::MiddleButton)) {
        const float h = float(std::max(height(), 1));
        camera().pan(moved.x() / h, moved.y() / h);
    } else {
        return;
    }
    redraw();
}

void ObjectView::wheelEvent(QWheelEvent* event) {
    camera().zoom(std::pow(kZoomPerWheelStep, event->angleDelta().y() / 120.0f));
    redraw();
}

}  // namespace tessaly::app
