#include "app/preview/scene_renderer.h"

#include <QOpenGLContext>
#include <limits>

#include "app/preview/simulator_light.h"

namespace tessaly::app {
namespace {

// One source for four programs: with or without a texture, and lit per face or per vertex. A face
// with one normal everywhere gets the same light at every corner, so its leading vertex works it
// out and hands it on without interpolation. As in the simulator, the light is worked out at the
// vertices, clamped there, and falls on both sides of a two-sided face alike.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 viewProjection;
uniform vec3 towardsLight;
uniform vec3 ambientLight;
uniform vec3 diffuseLight;
uniform vec4 color;
#if FLAT
flat out vec3 litColor;
#else
out vec3 litColor;
#endif
#if TEXTURED
out vec2 texCoord;
#endif
void main() {
    float facing = max(dot(normalize(normal), towardsLight), 0.0);
    litColor = min(color.rgb * (ambientLight + diffuseLight * facing), 1.0);
#if TEXTURED
    texCoord = uv;
#endif
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
#if FLAT
flat in vec3 litColor;
#else
in vec3 litColor;
#endif
#if TEXTURED
in vec2 texCoord;
uniform sampler2D picture;
#endif
uniform vec4 color;
out vec4 fragColor;
void main() {
    vec4 c = vec4(litColor, color.a);
#if TEXTURED
    vec4 texel = texture(picture, texCoord);
    if (texel.a < 0.01) discard;
    c *= texel;
#endif
    fragColor = c;
}
)";

QByteArray shaderSource(const char* body, bool flat, bool textured) {
    return QByteArray("#version 330 core\n#define FLAT ") + (flat ? "1" : "0") +
           "\n#define TEXTURED " + (textured ? "1" : "0") + "\n" + body;
}

bool build(QOpenGLShaderProgram& program, bool flat, bool textured) {
    program.removeAllShaders();
    const bool built =
        program.addShaderFromSourceCode(QOpenGLShader::Vertex,
                                        shaderSource(kVertexShader, flat, textured)) &&
        program.addShaderFromSourceCode(QOpenGLShader::Fragment,
                                        shaderSource(kFragmentShader, flat, textured)) &&
        program.link();
    if (!built) qWarning("The preview cannot draw: %s", qPrintable(program.log()));
    return built;
}

}  // namespace

bool SceneRenderer::initialize() {
    initializeOpenGLFunctions();
    ready_ = true;
    for (int flat = 0; flat < 2; ++flat)
        for (int textured = 0; textured < 2; ++textured)
            ready_ = build(programs_[programIndex(flat, textured)], flat, textured) && ready_;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    polygonMode_ =
        reinterpret_cast<void (*)(GLenum, GLenum)>(context->getProcAddress("glPolygonMode"));
    provokingVertex_ =
        reinterpret_cast<void (*)(GLenum)>(context->getProcAddress("glProvokingVertex"));
    if (!provokingVertex_) {
        qWarning("The preview cannot draw: this OpenGL has no glProvokingVertex.");
        ready_ = false;
    }
    uploadPending_ = true;
    return ready_;
}

void SceneRenderer::release() {
    releaseMeshes();
    for (QOpenGLShaderProgram& program : programs_)
        program.removeAllShaders();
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
    const geometry::MeshGeometry& g = batch.geometry;
    if (g.oneSidedCount + g.twoSidedCount == 0) return;
    // Buffer sizes are ints; a batch beyond them is left out rather than cut short.
    constexpr std::size_t kLargest = std::numeric_limits<int>::max();
    if (g.vertices.size() > kLargest / sizeof(float) ||
        g.indices.size() > kLargest / sizeof(std::uint32_t))
        return;
    GpuMesh& mesh = meshes_.emplace_back();
    mesh.oneSidedCount = g.oneSidedCount;
    mesh.twoSidedCount = g.twoSidedCount;
    mesh.flatFaces = g.flatFaces;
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
    constexpr int stride = geometry::kFloatsPerVertex * sizeof(float);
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

// The light stays with the object as the sun does in the game, whichever way the camera turns.
void SceneRenderer::setLight(QOpenGLShaderProgram& program) {
    namespace light = simulator_light;
    // Mirrored in z like the positions in the buffers.
    program.setUniformValue(
        "towardsLight",
        QVector3D(light::kTowardsLight[0], light::kTowardsLight[1], -light::kTowardsLight[2]));
    program.setUniformValue("ambientLight", QVector3D(1, 1, 1) * light::kAmbient);
    program.setUniformValue("diffuseLight", QVector3D(1, 1, 1) * light::kDiffuse);
}

int SceneRenderer::programIndex(bool flat, bool textured) {
    return (flat ? 2 : 0) + (textured ? 1 : 0);
}

void SceneRenderer::drawMesh(const GpuMesh& mesh, const QMatrix4x4& viewProjection) {
    QOpenGLShaderProgram& program =
        programs_[programIndex(mesh.flatFaces, mesh.texture != nullptr)];
    if (&program != bound_) {
        program.bind();
        program.setUniformValue("viewProjection", viewProjection);
        setLight(program);
        program.setUniformValue("picture", 0);
        bound_ = &program;
    }
    program.setUniformValue("color", mesh.color);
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
    provokingVertex_(GL_FIRST_VERTEX_CONVENTION);  // a flat triangle's normal leads it
    const QMatrix4x4 viewProjection = projection * view;
    bound_ = nullptr;
    setPolygonLines(wireframe);
    // Opaque meshes first, so that the see-through ones blend over them.
    for (bool translucent : {false, true})
        for (const GpuMesh& mesh : meshes_)
            if ((mesh.color.w() < 1) == translucent) drawMesh(mesh, viewProjection);
    glBindVertexArray(0);
    setPolygonLines(false);
    if (bound_) bound_->release();
}

}  // namespace tessaly::app
