#include "app/window_state.h"

namespace tessaly::app {

FrameInputs WindowState::frameInputs(const WindowControls& controls) const {
    return {.texture = controls.boxText(QStringLiteral("texture")),
            .color = controls.boxText(QStringLiteral("color")),
            .Trans = controls.boxText(QStringLiteral("Trans")),
            .outname = controls.boxText(QStringLiteral("outname")),
            .domap = domap,
            .docolor = docolor,
            .dotrans = dotrans};
}

std::unique_ptr<WindowState> makeWindowState(WindowId id) {
    switch (id) {
        case WindowId::Spherecylinder:
            return makeSpherecylinderState();
        case WindowId::Spherevertes:
            return makeSpherevertesState();
        case WindowId::Cube:
            return makeCubeState();
        case WindowId::Cylinder:
            return makeCylinderState();
        case WindowId::Torus:
            return makeTorusState();
    }
    return nullptr;
}

}  // namespace tessaly::app
