#pragma once
// The preview's 3D view: draws an object's meshes shaded in their colours and textures, and
// turns, zooms and slides with the mouse (left drag, wheel, right or middle drag).

#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QOpenGLWidget>
#include <QPoint>
#include <memory>
#include <vector>

#include "app/preview/orbit_camera.h"
#include "app/preview/preview_load.h"

namespace tessaly::app {

class ObjectView : public QOpenGLWidget, protected QOpenGLExtraFunctions {
    Q_OBJECT
public:
    explicit ObjectView(QWidget* parent = nullptr);
    ~ObjectView() override;

    // Whether this display can draw the view: it needs desktop OpenGL 3.3.
    static bool available();

    // Shows `object` (null: nothing) and fits it into view; its buffers are made at the next frame.
    void setObject(std::shared_ptr<const PreviewObject> object);
    void resetView();
    void setWireframe(bool on);
    bool wireframe() const { return wireframe_; }
    OrbitCamera& camera() { return camera_; }

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct GpuMesh {
        std::unique_ptr<QOpenGLVertexArrayObject> vao;
        QOpenGLBuffer buffer{QOpenGLBuffer::VertexBuffer};
        QOpenGLBuffer indexBuffer{QOpenGLBuffer::IndexBuffer};
        std::unique_ptr<QOpenGLTexture> texture;
        int oneSidedCount = 0;
        int twoSidedCount = 0;
        QVector4D color;
    };

    void releaseGl();
    void upload();
    void uploadBatch(const PreviewBatch& batch);
    void releaseMeshes();
    void drawMesh(const GpuMesh& mesh);
    void setPolygonLines(bool lines);
    void drawAll();

    std::shared_ptr<const PreviewObject> object_;
    bool uploadPending_ = false;
    std::vector<GpuMesh> meshes_;
    QOpenGLShaderProgram program_;
    bool ready_ = false;                             // the shaders were built
    void (*polygonMode_)(GLenum, GLenum) = nullptr;  // absent on OpenGL ES
    OrbitCamera camera_;
    bool wireframe_ = false;
    QPoint lastMouse_;
};

}  // namespace tessaly::app
