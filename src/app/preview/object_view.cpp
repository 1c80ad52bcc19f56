#include "app/preview/object_view.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <cmath>
#include <limits>

namespace tessaly::app {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 modelView;
uniform mat4 projection;
out vec3 viewNormal;
out vec2 texCoord;
void main() {
    viewNormal = mat3(modelView) * normal;
    texCoord = uv;
    gl_Position = projection * modelView * vec4(position, 1.0);
}
)";

// A light from behind the viewer's left shoulder; the back of a two-sided face is lit as its front.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 viewNormal;
in vec2 texCoord;
uniform vec4 color;
uniform bool textured;
uniform sampler2D picture;
out vec4 fragColor;
const vec3 lightDirection = normalize(vec3(-0.4, 0.6, 1.0));
void main() {
    vec4 c = color;
    if (textured) {
        vec4 texel = texture(picture, texCoord);
        if (texel.a < 0.01) discard;
        c *= texel;
    }
    vec3 n = normalize(viewNormal);
    if (!gl_FrontFacing) n = -n;
    float light = 0.45 + 0.55 * max(dot(n, lightDirection), 0.0);
    fragColor = vec4(c.rgb * light, c.a);
}
)";

constexpr float kDegreesPerPixel = 0.5f;
constexpr float kZoomPerWheelStep = 0.85f;  // one notch of 120

QSurfaceFormat viewFormat() {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    return format;
}

}  // namespace

bool ObjectView::available() {
    static const bool canDraw = [] {
        const QString platform = QGuiApplication::platformName();
        for (const char* without : {"offscreen", "minimal", "linuxfb", "vnc"})
            if (platform == QLatin1String(without)) return false;
        QOpenGLContext probe;
        probe.setFormat(viewFormat());
        const auto version = probe.create() ? probe.format().version() : std::pair{0, 0};
        return !probe.isOpenGLES() && version >= std::pair{3, 3};
    }();
    return canDraw;
}

ObjectView::ObjectView(QWidget* parent) : QOpenGLWidget(parent) {
    setFormat(viewFormat());
    setAccessibleName("Object view");
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(160, 120);
    camera_.fit({});
}

ObjectView::~ObjectView() {
    releaseGl();
    // The base class destroys the context after this object is gone.
    if (context()) disconnect(context(), nullptr, this, nullptr);
}

// Buffers and textures belong to the context; a new context gets new ones at its first frame.
void ObjectView::releaseGl() {
    if (!ready_) return;
    makeCurrent();
    releaseMeshes();
    program_.removeAllShaders();
    doneCurrent();
    ready_ = false;
}

void ObjectView::setObject(std::shared_ptr<const PreviewObject> object) {
    object_ = std::move(object);
    uploadPending_ = true;
    resetView();
}

void ObjectView::resetView() {
    camera_.fit(object_ ? object_->bounds : Bounds{});
    update();
}

void ObjectView::setWireframe(bool on) {
    wireframe_ = on;
    update();
}

void ObjectView::initializeGL() {
    initializeOpenGLFunctions();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &ObjectView::releaseGl,
            Qt::UniqueConnection);
    program_.removeAllShaders();
    ready_ = program_.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) &&
             program_.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader) &&
             program_.link();
    if (!ready_) qWarning("The preview cannot draw: %s", qPrintable(program_.log()));
    polygonMode_ =
        reinterpret_cast<void (*)(GLenum, GLenum)>(context()->getProcAddress("glPolygonMode"));
    uploadPending_ = true;
}

void ObjectView::releaseMeshes() {
    for (GpuMesh& mesh : meshes_) {
        mesh.buffer.destroy();
        mesh.indexBuffer.destroy();
    }
    meshes_.clear();
}

void ObjectView::uploadBatch(const PreviewBatch& batch) {
    const MeshGeometry& g = batch.geometry;
    if (g.oneSidedCount + g.twoSidedCount == 0) return;
    // Buffer sizes are ints; a batch beyond them is left out rather than cut short.
    constexpr std::size_t kLargest = std::numeric_limits<int>::max();
    if (g.vertices.size() > kLargest / sizeof(float) ||
        g.indices.size() > kLargest / sizeof(std::uint32_t))
        return;
    GpuMesh& mesh = meshes_.emplace_back();
    mesh.oneSidedCount = g.oneSidedCount;
    mesh.twoSidedCount = g.twoSidedCount;
    mesh.color = QVector4D(batch.color.r, batch.color.g, batch.color.b, batch.color.a) / 255.0f;
    mesh.vao = std::make_unique<QOpenGLVertexArrayObject>();
    mesh.vao->create();
    mesh.vao->bind();
    mesh.buffer.create();
    mesh.buffer.bind();
    mesh.buffer.allocate(g.vertices.data(), static_cast<int>(g.vertices.size() * sizeof(float)));
    mesh.indexBuffer.create();
    mesh.indexBuffer.bind();
    mesh.indexBuffer.allocate(g.indices.data(),
                              static_cast<int>(g.indices.size() * sizeof(std::uint32_t)));
    constexpr int stride = kFloatsPerVertex * sizeof(float);
    for (int attribute = 0; attribute < 3; ++attribute)
        glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    mesh.vao->release();
    if (batch.texture.isNull()) return;
    mesh.texture = std::make_unique<QOpenGLTexture>(batch.texture);
    mesh.texture->setWrapMode(g.repeatTexture ? QOpenGLTexture::Repeat
                                              : QOpenGLTexture::ClampToEdge);
    mesh.texture->setMinMagFilters(QOpenGLTexture::LinearMipMapLinear, QOpenGLTexture::Linear);
}

void ObjectView::upload() {
    uploadPending_ = false;
    releaseMeshes();
    if (!object_) return;
    for (const PreviewBatch& batch : object_->batches)
        uploadBatch(batch);
}

void ObjectView::setPolygonLines(bool lines) {
    if (polygonMode_) polygonMode_(GL_FRONT_AND_BACK, lines ? GL_LINE : GL_FILL);
}

void ObjectView::drawMesh(const GpuMesh& mesh) {
    program_.setUniformValue("color", mesh.color);
    program_.setUniformValue("textured", mesh.texture != nullptr);
    if (mesh.texture) mesh.texture->bind(0);
    mesh.vao->bind();
    if (mesh.oneSidedCount > 0) {
        glEnable(GL_CULL_FACE);
        glDrawElements(GL_TRIANGLES, mesh.oneSidedCount, GL_UNSIGNED_INT, nullptr);
    }
    if (mesh.twoSidedCount > 0) {
        glDisable(GL_CULL_FACE);
        glDrawElements(GL_TRIANGLES, mesh.twoSidedCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(mesh.oneSidedCount * sizeof(std::uint32_t)));
    }
    mesh.vao->release();
}

// Opaque meshes first, so that the see-through ones blend over them.
void ObjectView::drawAll() {
    for (bool translucent : {false, true})
        for (const GpuMesh& mesh : meshes_)
            if ((mesh.color.w() < 1) == translucent) drawMesh(mesh);
}

void ObjectView::paintGL() {
    glClearColor(0.78f, 0.82f, 0.86f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready_) return;
    if (uploadPending_) upload();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glFrontFace(GL_CW);  // the simulator's front faces wind clockwise on screen
    glCullFace(GL_BACK);
    program_.bind();
    program_.setUniformValue("modelView", camera_.view());
    program_.setUniformValue("projection",
                             camera_.projection(float(width()) / float(std::max(height(), 1))));
    program_.setUniformValue("picture", 0);
    setPolygonLines(wireframe_);
    drawAll();
    setPolygonLines(false);
    program_.release();
}

void ObjectView::mousePressEvent(QMouseEvent* event) {
    lastMouse_ = event->position().toPoint();
}

void ObjectView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint now = event->position().toPoint();
    const QPoint moved = now - lastMouse_;
    lastMouse_ = now;
    if (event->buttons() & Qt::LeftButton) {
        camera_.orbit(moved.x() * kDegreesPerPixel, moved.y() * kDegreesPerPixel);
    } else if (event->buttons() & (Qt::RightButton | Qt::MiddleButton)) {
        const float h = float(std::max(height(), 1));
        camera_.pan(moved.x() / h, moved.y() / h);
    } else {
        return;
    }
    update();
}

void ObjectView::wheelEvent(QWheelEvent* event) {
    camera_.zoom(std::pow(kZoomPerWheelStep, event->angleDelta().y() / 120.0f));
    update();
}

}  // namespace tessaly::app
