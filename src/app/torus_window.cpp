// The Torus window: one curved tunnel segment, its faces one-sided, two-sided or both.

#include "app/window_state.h"
#include "shapes/curved_tunnel.h"

namespace tessaly::app {
namespace {

using enum NavigationOrder;

WindowDescription torusWindow() {
    const TorusInputs design;
    return {
        .name = "Torus",
        .caption = "Torus",
        .clientTwips = {9585, 8145},
        .font = {"MS Sans Serif", 13.5, false},
        .instruction =
            "Enter Length and Curve Radius in meters, and texture file and base "
            "color. Then click Create Torus",
        .modeTitleName = "Label7",
        .modeTitle = "Create Torus",
        .helpText =
            "  How to Use :                              Enter  the Diameter of the Tunnel and the "
            "Curve Radius in meters.  Choose to map inside, outside or both.  Choose a bit map "
            "file if needed and choose the horiziontal and vertical mapping rate.  Note Horizontal "
            "is around the tunnel, Verticle is along the tunnel segment.  Choose base color and "
            "transparent color if needed.  Enter the name of the out put file.                     "
            "                              Copy the output file into the Sweepwell spreadsheet and "
            "run the create macro. Match the curve radius. ( This version does notdo verticle "
            "curves).  You will geta 25 meter tunnel with non overlapping sides",
        .ownRows = {labelledBox("inseg1", "Segments", design.inseg1),
                    labelledBox("Diameter", "Diamater", design.Diameter),
                    labelledBox("Radius", "Curve Radius", design.Radius)},
        .modeRows = {{checkBox("Mapoutside", "Outside", design.Mapoutside)},
                     {checkBox("mapinside", "Inside", design.mapinside)}},
        .frame = {.texture = QString::fromStdString(design.frame.texture),
                  .horzBox = "horzmaprate",
                  .horzText = QString::fromStdString(design.horzmaprate),
                  .vertBox = "vertmaprate",
                  .vertText = QString::fromStdString(design.vertmaprate),
                  .horzLabel = "Label6",
                  .outname = QString::fromStdString(design.frame.outname),
                  .outnameLabel = "outnametxt",
                  .outnameLabelText = "Output Name",
                  .createCaption = "Create Torus"},
        .menus = {menu("&File", "mnuFile", {item("&Exit", "mnuExit", MenuAction::Exit)}),
                  menu("&Create", "mnuNew",
                       {goTo("&Cylinder(Vertex)", "mnuCylinderVertex", WindowId::Spherevertes,
                             CloseThenOpen),
                        goTo("&SphereCylinder", "mnuSphereCylinder", WindowId::Spherecylinder,
                             CloseThenOpen),
                        goTo("&Cube", "mnuCube", WindowId::Cube, OpenThenClose),
                        goTo("&Cylinder", "mnuCylinder", WindowId::Cylinder, OpenThenClose)}),
                  menu("&Help", "mnuHelp",
                       {item("&On", "mnuOn", MenuAction::HelpOn),
                        item("&Off", "mnuOff", MenuAction::HelpOff),
                        item("&About", "mnuAbout", MenuAction::About)})},
    };
}

// The two face check boxes have no values of their own: the generator reads their ticks.
class TorusState final : public WindowState {
public:
    TorusState() : WindowState(torusWindow()) {}

    std::string create(const WindowControls& controls, const RunEnvironment& env) override {
        TorusInputs in;
        in.inseg1 = controls.boxText("inseg1");
        in.Diameter = controls.boxText("Diameter");
        in.Radius = controls.boxText("Radius");
        in.horzmaprate = controls.boxText("horzmaprate");
        in.vertmaprate = controls.boxText("vertmaprate");
        in.mapinside = controls.isTicked("mapinside");
        in.Mapoutside = controls.isTicked("Mapoutside");
        in.frame = frameInputs(controls);
        createCurvedTunnel(in, fields_, env);
        return in.frame.outname;
    }

private:
    TorusFields fields_;
};

}  // namespace

std::unique_ptr<WindowState> makeTorusState() {
    return std::make_unique<TorusState>();
}

}  // namespace tessaly::app
