// The Cylinder window: a cylinder or frustum with the Cylinder command or from two rings of
// vertices.

#include "app/docube_state.h"
#include "shapes/cylinder.h"

namespace tessaly::app {
namespace {

using enum NavigationOrder;

WindowDescription cylinderWindow() {
    const CylinderInputs design;
    return {
        .name = "Cylinder",
        .caption = "Cylinder",
        .clientTwips = {9975, 8895},
        .font = {"MS Sans Serif", 13.5, false},
        .instruction =
            "Enter Length Width and Height in meters, and texture file and base "
            "color. Then click Create Cylinder",
        .modeTitleName = "Label7",
        .modeTitle = "Create Cylinder",
        .helpText =
            "  How to Use :                                  Choose to Create with Cylinder "
            "command or vertex command ( Not in this version). Choose the number of segments of "
            "the cylinder, width at top and bottom and height of cylinder.  Choose the Bit map "
            "file map rate and base colors if needed.  Indsicate the decal transparent color and "
            "file out put name.  Click on create cylinder.                 NOTE:To get an inside "
            "cylinder with inside mapping use numbers less than zero for height and width.         "
            "                   - height only: Inside cylinder closed ends                         "
            "   -width : outside map, open ends  - height and width: insdie map open ends          "
            "                        For best mapping make the Horz. map rate equal to one less "
            "than the segments for one map per segment.IMPORTANT NOTE: Use only - height for "
            "Vertex cylinders to get inside maps.",
        .ownRows = {labelledBox("inseg1", "Segments", design.inseg1),
                    labelledBox("Length", "Width at Top", design.Length),
                    labelledBox("Wide", "Height", design.Wide),
                    labelledBox("High", "Width at Bottom", design.High)},
        .modeRows = {{option("Cubedo", "Cylinder", true)}, {option("Vertes", "Vertex")}},
        .frame = {.texture = QString::fromStdString(design.frame.texture),
                  .horzBox = "horzmaprate",
                  .horzText = QString::fromStdString(design.horzmaprate),
                  .vertBox = "vertmaprate",
                  .vertText = QString::fromStdString(design.vertmaprate),
                  .horzLabel = "Label6",
                  .outname = QString::fromStdString(design.frame.outname),
                  .outnameLabel = "outnametxt",
                  .outnameLabelText = "Output Name",
                  .createCaption = "CreateCylinder"},
        .menus = {menu("&File", "mnuFile", {item("&Exit", "mnuExit", MenuAction::Exit)}),
                  menu("&Create", "mnuCreate",
                       {goTo("&Sphere_Cylinder", "mnuSphere_Cylinder", WindowId::Spherecylinder,
                             CloseThenOpen),
                        goTo("&Sphere_Vertex", "munSphere_Vertex", WindowId::Spherevertes,
                             OpenThenClose),
                        goTo("&Cube", "mnuCube", WindowId::Cube, OpenThenClose),
                        goTo("&Torus", "mnuTorus", WindowId::Torus, OpenThenClose)}),
                  menu("&Help", "mnuHelp",
                       {item("&On", "mnuOn", MenuAction::HelpOn),
                        item("&Off", "mnuOff", MenuAction::HelpOff),
                        item("&About", "mnuAbout", MenuAction::About)})},
    };
}

class CylinderState final : public DocubeState {
public:
    CylinderState() : DocubeState(cylinderWindow()) {}

    std::string create(const WindowControls& controls, const RunEnvironment& env) override {
        CylinderInputs in;
        in.inseg1 = controls.boxText("inseg1");
        in.Length = controls.boxText("Length");
        in.Wide = controls.boxText("Wide");
        in.High = controls.boxText("High");
        in.horzmaprate = controls.boxText("horzmaprate");
        in.vertmaprate = controls.boxText("vertmaprate");
        in.docube = docube;
        in.frame = frameInputs(controls);
        createCylinder(in, fields_, env);
        return in.frame.outname;
    }

private:
    CylinderFields fields_;
};

}  // namespace

std::unique_ptr<WindowState> makeCylinderState() {
    return std::make_unique<CylinderState>();
}

}  // namespace tessaly::app
