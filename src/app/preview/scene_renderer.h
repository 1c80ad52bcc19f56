#pragma once
// Draws an object's meshes with OpenGL into whatever framebuffer is bound: in their colours and
// textures under the simulator's default light, one-sided faces culled, see-through meshes
// blended over the rest.
// Every call needs the context that initialize() was called in to be current.

#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <array>
#include <memory>
#include <vector>

#include "app/preview/preview_load.h"

namespace tessaly::app {

class SceneRenderer : protected QOpenGLExtraFunctions {
public:
    // Builds the shaders; false (with a warning) when they do not build.
    bool initialize();
    // Gives the buffers and textures back to the context.
    void release();
    // The buffers of `object` are made at the next draw.
    void setObject(std::shared_ptr<const PreviewObject> object);
    void draw(const QMatrix4x4& view, const QMatrix4x4& projection, bool wireframe);

private:
    struct GpuMesh {
        std::unique_ptr<QOpenGLVertexArrayObject> vao;
        QOpenGLBuffer buffer{QOpenGLBuffer::VertexBuffer};
        QOpenGLBuffer indexBuffer{QOpenGLBuffer::IndexBuffer};
        std::unique_ptr<QOpenGLTexture> texture;
        int oneSidedCount = 0;
        int twoSidedCount = 0;
        bool flatFaces = false;
        QVector4D color;
    };

    void upload();
    void uploadBatch(const PreviewBatch& batch);
    void releaseMeshes();
    static int programIndex(bool flat, bool textured);
    static void setLight(QOpenGLShaderProgram& program);
    void drawMesh(const GpuMesh& mesh, const QMatrix4x4& viewProjection);
    void setPolygonLines(bool lines);

    std::shared_ptr<const PreviewObject> object_;
    bool uploadPending_ = false;
    std::vector<GpuMesh> meshes_;
    std::array<QOpenGLShaderProgram, 4> programs_;   // by programIndex()
    QOpenGLShaderProgram* bound_ = nullptr;          // during a draw
    bool ready_ = false;                             // the shaders were built
    void (*polygonMode_)(GLenum, GLenum) = nullptr;  // absent on OpenGL ES
    void (*provokingVertex_)(GLenum) = nullptr;
};

}  // namespace tessaly::app
