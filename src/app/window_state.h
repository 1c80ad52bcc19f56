#pragma once
// A generator window's own values, kept by the application for as long as the program runs:
// the three switches, the help state, the window's mode values and the fields its generator
// fills. The window's controls come and go with the window; these stay.

#include <QString>
#include <memory>
#include <string>

#include "app/window_description.h"
#include "output/object_run.h"
#include "shapes/frame_inputs.h"

namespace tessaly::app {

// Read access to the boxes and check boxes of an open window, by control name.
class WindowControls {
public:
    virtual ~WindowControls() = default;
    virtual std::string boxText(const QString& box) const = 0;
    virtual bool isTicked(const QString& checkBox) const = 0;
};

// A value that was never set counts as 0.
inline int flip(int value) {
    return value == 0 ? 1 : 0;
}

class WindowState {
public:
    explicit WindowState(WindowDescription description) : description_(std::move(description)) {}
    virtual ~WindowState() = default;
    WindowState(const WindowState&) = delete;
    WindowState& operator=(const WindowState&) = delete;

    const WindowDescription& description() const { return description_; }

    // Step 2 of the load step: the mode values that match the freshly created options.
    virtual void loadModes() {}
    // An option button became the selected one.
    virtual void optionSelected(const QString&) {}
    // A mode value by its name (dohemi, docube, outside1, inside1); -1 when the window has none.
    virtual double modeValue(const QString&) const { return -1; }
    // Runs the window's generator once; gives the output name it wrote. Throws RunError.
    virtual std::string create(const WindowControls& controls, const RunEnvironment& env) = 0;

    int domap = 0;
    int docolor = 0;
    int dotrans = 0;
    int Helpon1 = 0;
    QString lastWrittenFile;  // absolute path of the last file a Create wrote

protected:
    // The frame's boxes and switches as the generators take them.
    FrameInputs frameInputs(const WindowControls& controls) const;

private:
    WindowDescription description_;
};

std::unique_ptr<WindowState> makeSpherecylinderState();
std::unique_ptr<WindowState> makeSpherevertesState();
std::unique_ptr<WindowState> makeCubeState();
std::unique_ptr<WindowState> makeCylinderState();
std::unique_ptr<WindowState> makeTorusState();
std::unique_ptr<WindowState> makeWindowState(WindowId id);

}  // namespace tessaly::app
