// The Spherevertes window: a sphere from vertices, mapped outside or inside.

#include "app/window_state.h"
#include "shapes/sphere_from_vertices.h"

namespace tessaly::app {
namespace {

using enum NavigationOrder;

// A narrow option button whose label is the borderless box beside it.
ControlRow labelledOption(const QString& name, const QString& box, const QString& label,
                          bool selected) {
    ControlSpec button = option(name, QString(), selected);
    button.accessibleName = label;
    button.width = 20;  // too narrow to show a caption
    return {button,
            {.kind = ControlKind::BorderlessBox,
             .name = box,
             .text = label,
             .accessibleName = label,
             .width = 100}};
}

WindowDescription spherevertesWindow() {
    const SpherevertesInputs design;
    ControlSpec hemisphere = option("hemisphere", "Hemisphere");
    hemisphere.enabled = false;
    return {
        .name = "Spherevertes",
        .caption = "Orbelin Vertex",
        .clientTwips = {9165, 8340},
        .font = {"MS Sans Serif", 13.5, true},
        .foreground = QColor(0, 0, 255),
        .ownIcon = true,
        .instruction =
            "Enter Radius in meters, number of segments, and texture file and base "
            "color. Then click Create Sphere",
        .modeTitleName = "Label8",
        .modeTitle = "With Vertex commands",
        .helpText =
            "How to Use                                      This creates a pseudo Sphere for use "
            "in BVE.                              Hemisphere is not active in this module          "
            "                              The Radius of the sphere is entered in Meters.          "
            "                 Number of \"Sides\" of the sphere.The more sides the lower the frame "
            "rate, but the better it looks.                                                 Enter "
            "the name of the texture bit map file. Click the check box if you want to use texture. "
            "               The Base Color in the form of XXX,XXX,XXX where XXX is between 0 and "
            "255.                      If you want a transparent sphere, enter the Trans color "
            "here. Choose Create Sphere to make sphere called Sphere.CSV",
        .ownRows = {labelledBox("radius", "Radius of Sphere", design.radius),
                    labelledBox("segment", "Number of segments", design.segment)},
        .modeRows = {labelledOption("outside", "Text1", "Outside Map", true),
                     labelledOption("inside", "Text2", "Inside Map", false),
                     {checkBox("sphere", "Sphere", true)},
                     {hemisphere}},
        .frame = {.texture = QString::fromStdString(design.frame.texture),
                  .horzBox = "horzmapval",
                  .horzText = QString::fromStdString(design.horzmapval),
                  .vertBox = "vertmapval",
                  .vertText = QString::fromStdString(design.vertmapval),
                  .horzLabel = "Label7",
                  .outname = QString::fromStdString(design.frame.outname),
                  .outnameLabel = "Label6",
                  .outnameLabelText = "Output name",
                  .createCaption = "Create Sphere"},
        .menus = {menu("&File", "mnuFile", {item("E&xit", "mmnFileExit", MenuAction::Exit)}),
                  menu("&Create", "mnuCreate",
                       {goTo("&Sphere_Cylinder", "mnuSphere_Cylinder", WindowId::Spherecylinder,
                             CloseThenOpen),
                        goTo("&Cube", "mnuCube", WindowId::Cube, CloseThenOpen),
                        goTo("&Cylinder", "mnuCylinder", WindowId::Cylinder, CloseThenOpen),
                        goTo("&Torus", "mnuTorus", WindowId::Torus, CloseThenOpen)}),
                  menu("&Help", "mnuHelp",
                       {menu("H&ow to Use", "mnuHelpHowto",
                             {item("On", "Helpon", MenuAction::HelpOn),
                              item("Off", "HelpOff", MenuAction::HelpOff)}),
                        item("&About", "menuHelpAbout", MenuAction::About)})},
    };
}

class SpherevertesState final : public WindowState {
public:
    SpherevertesState() : WindowState(spherevertesWindow()) {}

    void loadModes() override {
        inside1 = 0;
        outside1 = 1;
    }
    // Each option flips its own value and, once that is 1, clears the other one.
    void optionSelected(const QString& option) override {
        if (option == QLatin1String("outside")) {
            outside1 = flip(outside1);
            if (outside1 == 1) inside1 = 0;
        }
        if (option == QLatin1String("inside")) {
            inside1 = flip(inside1);
            if (inside1 == 1) outside1 = 0;
        }
    }
    double modeValue(const QString& name) const override {
        if (name == QLatin1String("outside1")) return outside1;
        if (name == QLatin1String("inside1")) return inside1;
        return -1;
    }
    std::string create(const WindowControls& controls, const RunEnvironment& env) override {
        SpherevertesInputs in;
        in.radius = controls.boxText("radius");
        in.segment = controls.boxText("segment");
        in.horzmapval = controls.boxText("horzmapval");
        in.vertmapval = controls.boxText("vertmapval");
        in.outside1 = outside1;
        in.inside1 = inside1;
        in.frame = frameInputs(controls);
        createSphereFromVertices(in, fields_, env);
        return in.frame.outname;
    }

private:
    int outside1 = 1;
    int inside1 = 0;
    SpherevertesFields fields_;
};

}  // namespace

std::unique_ptr<WindowState> makeSpherevertesState() {
    return std::make_unique<SpherevertesState>();
}

}  // namespace tessaly::app
