#include "app/preview/orbit_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessaly::app {
namespace {

constexpr float kDefaultYaw = -30;
constexpr float kDefaultPitch = 20;
constexpr float kMargin = 1.1f;

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

struct Sphere {
    QVector3D centre;
    float radius = 1;
};

Sphere sphereAround(const geometry::Bounds& bounds) {
    if (bounds.empty) return {};
    const QVector3D low(bounds.min[0], bounds.min[1], bounds.min[2]);
    const QVector3D high(bounds.max[0], bounds.max[1], bounds.max[2]);
    return {(low + high) / 2, std::max((high - low).length() / 2, 1e-3f)};
}

}  // namespace

void OrbitCamera::fit(const geometry::Bounds& bounds) {
    yaw_ = kDefaultYaw;
    pitch_ = kDefaultPitch;
    const Sphere sphere = sphereAround(bounds);
    target_ = sphere.centre;
    radius_ = sphere.radius;
    distance_ = kMargin * radius_ / std::sin(radians(kFieldOfView / 2));
}

void OrbitCamera::enclose(const geometry::Bounds& bounds) {
    const Sphere sphere = sphereAround(bounds);
    radius_ = sphere.radius + (sphere.centre - target_).length();
}

void OrbitCamera::orbit(float degreesAcross, float degreesUp) {
    yaw_ = std::fmod(yaw_ + degreesAcross, 360.0f);
    pitch_ = std::clamp(pitch_ + degreesUp, -89.0f, 89.0f);
}

void OrbitCamera::setDirection(float yaw, float pitch) {
    yaw_ = 0;
    pitch_ = 0;
    orbit(yaw, pitch);
}

void OrbitCamera::zoom(float factor) {
    distance_ = std::clamp(distance_ * factor, radius_ * 1e-3f, radius_ * 1e3f);
}

void OrbitCamera::pan(float acrossFraction, float upFraction) {
    const QMatrix4x4 inverse = view().inverted();
    const QVector3D right = inverse.mapVector({1, 0, 0});
    const QVector3D up = inverse.mapVector({0, 1, 0});
    target_ -= (right * acrossFraction - up * upFraction) * visibleHeight();
}

QMatrix4x4 OrbitCamera::view() const {
    QMatrix4x4 m;
    m.translate(0, 0, -distance_);
    m.rotate(pitch_, 1, 0, 0);
    m.rotate(yaw_, 0, 1, 0);
    m.translate(-target_);
    return m;
}

QMatrix4x4 OrbitCamera::projection(float aspect) const {
    const float farPlane = distance_ + 2 * radius_;
    const float nearPlane = std::max(distance_ - 2 * radius_, farPlane * 1e-4f);
    QMatrix4x4 m;
    m.perspective(kFieldOfView, aspect, nearPlane, farPlane);
    return m;
}

float OrbitCamera::visibleHeight() const {
    return 2 * distance_ * std::tan(radians(kFieldOfView / 2));
}

}  // namespace tessaly::app
