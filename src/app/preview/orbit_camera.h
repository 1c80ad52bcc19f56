#pragma once
// The preview's camera: it circles a target point, moves closer or away, and slides sideways.
// Angles in degrees; a reset looks at the whole object from behind, above and to the left.

#include <QMatrix4x4>
#include <QVector3D>

#include "geometry/mesh_geometry.h"

namespace tessaly::app {

class OrbitCamera {
public:
    // Puts the whole of `bounds` into view from the default direction.
    void fit(const geometry::Bounds& bounds);
    // Keeps the view as it is, with all of `bounds` between the clipping planes: for the same
    // object read again after a change.
    void enclose(const geometry::Bounds& bounds);
    void orbit(float degreesAcross, float degreesUp);
    // Looks from a direction: yaw 0 and pitch 0 is from behind the object, along +z as the
    // simulator's driver does; positive pitch looks from above.
    void setDirection(float yaw, float pitch);
    // factor < 1 moves closer.
    void zoom(float factor);
    // Slides the target by a fraction of the visible height.
    void pan(float acrossFraction, float upFraction);

    QMatrix4x4 view() const;
    QMatrix4x4 projection(float aspect) const;
    // How far the visible height reaches at the target.
    float visibleHeight() const;

private:
    static constexpr float kFieldOfView = 45;
    QVector3D target_;
    float radius_ = 1;  // of the object around the target, for the clipping planes
    float distance_ = 3;
    float yaw_ = 0;
    float pitch_ = 0;
};

}  // namespace tessaly::app
