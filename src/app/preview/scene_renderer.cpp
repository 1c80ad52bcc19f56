#include "app/preview/scene_renderer.h"

#include <QOpenGLContext>
#include <limits>

namespace tessaly::app {
namespace {

// The camera only turns and moves, so its rotation turns the normals too.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 viewProjection;
uniform mat3 normalTurn;
out vec3 viewNormal;
out vec2 texCoord;
void main() {
    viewNormal = normalTurn * normal;
    texCoord = uv;
    gl_Position = viewProjection * vec4(position, 1.0);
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

}  // namespace

bool SceneRenderer::initialize() {
    initializeOpenGLFunctions();
    program_.removeAllShaders();
    ready_ = program_.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) &&
             program_.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader) &&
             program_.link();
    if (!ready_) qWarning("The preview cannot draw: %s", qPrintable(program_.log()));
    colorLocation_ = program_.uniformLocation("color");
    texturedLocation_ = program_.uniformLocation("textured");
    polygonMode_ = reinterpret_cast<void (*)(GLenum, GLenum)>(
        QOpenGLContext::currentContext()->getProcAddress("glPolygonMode"));
    uploadPending_ = true;
    return ready_;
}

void SceneRenderer::release() {
    releaseMeshes();
    program_.removeAllShaders();
    ready_ = false;
}

void SceneRenderer::setObject(std::shared_ptr<const PreviewObject> object) {
    object_ = std::move(object);
    uploadPending_ = true;
}

void SceneRenderer::releaseMeshes() {
    for (GpuMesh& mesh : meshes_) {
        mesh.buffer.destroy();
        mesh.indexBuffer.destroy();
    }
    meshes_.clear();
}

void SceneRenderer::uploadBatch(const PreviewBatch& batch) {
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

void SceneRenderer::upload() {
    uploadPending_ = false;
    releaseMeshes();
    if (!object_) return;
    for (const PreviewBatch& batch : object_->batches)
        uploadBatch(batch);
}

void SceneRenderer::setPolygonLines(bool lines) {
    if (polygonMode_) polygonMode_(GL_FRONT_AND_BACK, lines ? GL_LINE : GL_FILL);
}

void SceneRenderer::drawMesh(const GpuMesh& mesh) {
    program_.setUniformValue(colorLocation_, mesh.color);
    program_.setUniformValue(texturedLocation_, mesh.texture != nullptr);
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
}

void SceneRenderer::draw(const QMatrix4x4& view, const QMatrix4x4& projection, bool wireframe) {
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
    program_.setUniformValue("viewProjection", projection * view);
    program_.setUniformValue("normalTurn", view.normalMatrix());
    program_.setUniformValue("picture", 0);
    setPolygonLines(wireframe);
    // Opaque meshes first, so that the see-through ones blend over them.
    for (bool translucent : {false, true})
        for (const GpuMesh& mesh : meshes_)
            if ((mesh.color.w() < 1) == translucent) drawMesh(mesh);
    glBindVertexArray(0);
    setPolygonLines(false);
    program_.release();
}

}  // namespace tessaly::app
