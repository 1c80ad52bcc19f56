// The Cube window: a box with the Cube command or from eight vertices.

#include "app/docube_state.h"
#include "shapes/box.h"

namespace tessaly::app {
namespace {

using enum NavigationOrder;

WindowDescription cubeWindow() {
    const CubeInputs design;
    return {
        .name = "Cube",
        .caption = "Cube",
        .clientTwips = {9135, 8100},
        .font = {"MS Sans Serif", 13.5, true},
        .instruction =
            "Enter Length Width and Height in meters, and texture file and base "
            "color. Then click Create Cube",
        .modeTitleName = "Label7",
        .modeTitle = "With Cube Commands",
        .helpText =
            "How to Use :                                  Choose to create cube with Cube or "
            "Vertex commands.          Enter the Length, Width and Height of the cube.  If you "
            "want to use a texture map choose and enter ( note this maps a little strange in this "
            "version)  Choose the number of times the map will appear on the verticle faces.  If "
            "you want a base color enter it.  If the bit map has a transparent color enter here "
            "and enter the out put file name.",
        .ownRows = {labelledBox("Length", "Length", design.Length),
                    labelledBox("Wide", "Width", design.Wide),
                    labelledBox("High", "Height", design.High)},
        .modeRows = {{option("Cubedo", "Cube", true)}, {option("Vertes", "Vertex")}},
        .frame = {.texture = QString::fromStdString(design.frame.texture),
                  .horzBox = "vertmapval",
                  .horzText = QString::fromStdString(design.vertmapval),
                  .vertBox = "horzmaprate",
                  .vertText = QString::fromStdString(design.horzmaprate),
                  .horzLabel = "Label6",
                  .outname = QString::fromStdString(design.frame.outname),
                  .outnameLabel = "outnametxt",
                  .outnameLabelText = "Output Name",
                  .createCaption = "Create Cube"},
        .menus = {menu("&File", "mnuFile", {item("&Exit", "mnuExit", MenuAction::Exit)}),
                  menu("&Create", "mnuCreate",
                       {goTo("&Sphere_Cylinder", "mnuSphere_Cylinder", WindowId::Spherecylinder,
                             CloseThenOpen),
                        goTo("&Sphere_Vertex", "mnuSphere_Vertex", WindowId::Spherevertes,
                             CloseThenOpen),
                        goTo("&Cylinder", "mnuCylinder", WindowId::Cylinder, CloseThenOpen),
                        goTo("&Torus", "mnuTorus", WindowId::Torus, CloseThenOpen)}),
                  menu("&Help", "mnuHelp",
                       {item("&On", "mnuOn", MenuAction::HelpOn),
                        item("&Off", "mnuOff", MenuAction::HelpOff),
                        item("&About", "mnuAbout", MenuAction::About)})},
    };
}

class CubeState final : public DocubeState {
public:
    CubeState() : DocubeState(cubeWindow()) {}

    std::string create(const WindowControls& controls, const RunEnvironment& env) override {
        CubeInputs in;
        in.Length = controls.boxText("Length");
        in.Wide = controls.boxText("Wide");
        in.High = controls.boxText("High");
        in.vertmapval = controls.boxText("vertmapval");
        in.horzmaprate = controls.boxText("horzmaprate");
        in.docube = docube;
        in.frame = frameInputs(controls);
        createBox(in, fields_, env);
        return in.frame.outname;
    }

private:
    CubeFields fields_;
};

}  // namespace

std::unique_ptr<WindowState> makeCubeState() {
    return std::make_unique<CubeState>();
}

}  // namespace tessaly::app
