#include "app/window_state.h"

namespace tessaly::app {

void WindowState::resetModes() {
    std::visit([](auto& values) { tessaly::resetModes(values); }, shape);
}

void WindowState::optionSelected(const QString& button) {
    const std::string name = button.toStdString();
    std::visit([&](auto& values) { choose(values, name); }, shape);
}

double WindowState::modeValue(const QString& name) const {
    const std::string value = name.toStdString();
    return std::visit([&](const auto& values) { return tessaly::modeValue(values, value); }, shape);
}

std::unique_ptr<WindowState> makeWindowState(WindowId id) {
    switch (id) {
        case WindowId::Spherecylinder:
            return std::make_unique<WindowState>(ShapeValues{&kSpherecylinderTable});
        case WindowId::Spherevertes:
            return std::make_unique<WindowState>(ShapeValues{&kSpherevertesTable});
        case WindowId::Cube:
            return std::make_unique<WindowState>(ShapeValues{&kCubeTable});
        case WindowId::Cylinder:
            return std::make_unique<WindowState>(ShapeValues{&kCylinderTable});
        case WindowId::Torus:
            return std::make_unique<WindowState>(ShapeValues{&kTorusTable});
    }
    return nullptr;
}

}  // namespace tessaly::app
