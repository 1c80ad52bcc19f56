// The Spherecylinder window: a sphere or hemisphere from stacked Cylinder commands.

#include "app/window_state.h"
#include "shapes/sphere_from_cylinders.h"

namespace tessaly::app {
namespace {

using enum NavigationOrder;

WindowDescription spherecylinderWindow() {
    const SpherecylinderInputs design;
    return {
        .name = "Spherecylinder",
        .caption = "Orbelin Cylinder",
        .clientTwips = {9165, 8475},
        .font = {"MS Sans Serif", 13.5, true},
        .foreground = QColor(0, 0, 255),
        .ownIcon = true,
        .instruction =
            "Enter Radius in meters, number of segments, and texture file and base "
            "color. Then click Create Sphere",
        .modeTitleName = "Label7",
        .modeTitle = "With Cylinder commands",
        .helpText =
            "How to Use                                      This creates a pseudo Sphere for use "
            "in BVE.                               Choose Sphere or Hemisphere.    The Radius of "
            "the sphere is entered in Meters.                           Number of \"Sides\" of the "
            "sphere.The more sides the lower the frame rate, but the better it looks.              "
            "                                   Enter the name of the texture bit map file. Click "
            "the check box if you want to use texture.                The Base Color in the form "
            "of XXX,XXX,XXX where XXX is between 0 and 255.                      If you want a "
            "transparent sphere, enter the Trans color here. Choose Create Sphere to make sphere "
            "called Sphere.CSV",
        .ownRows = {labelledBox("radius", "Radius of Sphere", design.radius),
                    labelledBox("segment", "Number of segments", design.segment)},
        .modeRows = {{option("Sphere", "Sphere", true)}, {option("hemisphere", "Hemisphere")}},
        .frame = {.texture = QString::fromStdString(design.frame.texture),
                  .horzBox = "vertmapval",
                  .horzText = QString::fromStdString(design.vertmapval),
                  .vertBox = "horzmaprate",
                  .vertText = QString::fromStdString(design.horzmaprate),
                  .horzLabel = "Label6",
                  .outname = QString::fromStdString(design.frame.outname),
                  .outnameLabel = "outnametxt",
                  .outnameLabelText = "Output Name",
                  .createCaption = "Create Sphere"},
        .menus = {menu("&File", "mnuFile", {item("E&xit", "mmnFileExit", MenuAction::Exit)}),
                  menu("&Create", "MnuCreate",
                       {goTo("&Sphere_Vertex", "mnuSphere_Vertex", WindowId::Spherevertes,
                             CloseThenOpen),
                        goTo("&Cube", "mnuCube", WindowId::Cube, OpenThenClose),
                        goTo("&Cylinder", "mnuCylinder", WindowId::Cylinder, CloseThenOpen),
                        goTo("&Torus", "mnuTorus", WindowId::Torus, CloseThenOpen)}),
                  menu("&How to Use", "mnuHelpHowto",
                       {item("On", "Helpon", MenuAction::HelpOn),
                        item("Off", "HelpOff", MenuAction::HelpOff),
                        item("&About", "menuHelpAbout", MenuAction::About)})},
    };
}

class SpherecylinderState final : public WindowState {
public:
    SpherecylinderState() : WindowState(spherecylinderWindow()) {}

    void loadModes() override { dohemi = 0; }
    void optionSelected(const QString& option) override {
        if (option == QLatin1String("Sphere")) dohemi = 0;
        if (option == QLatin1String("hemisphere")) dohemi = 1;
    }
    double modeValue(const QString& name) const override {
        return name == QLatin1String("dohemi") ? dohemi : -1;
    }
    std::string create(const WindowControls& controls, const RunEnvironment& env) override {
        SpherecylinderInputs in;
        in.radius = controls.boxText("radius");
        in.segment = controls.boxText("segment");
        in.vertmapval = controls.boxText("vertmapval");
        in.horzmaprate = controls.boxText("horzmaprate");
        in.dohemi = dohemi;
        in.frame = frameInputs(controls);
        createSphereFromCylinders(in, fields_, env);
        return in.frame.outname;
    }

private:
    int dohemi = 0;
    SpherecylinderFields fields_;
};

}  // namespace

std::unique_ptr<WindowState> makeSpherecylinderState() {
    return std::make_unique<SpherecylinderState>();
}

}  // namespace tessaly::app
