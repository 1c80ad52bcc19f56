#pragma once
// The mode pair of the Cube and Cylinder windows: the option Cubedo (the format's own command)
// or Vertes (vertices), backed by the value docube, 1 for Cubedo.

#include "app/window_state.h"

namespace tessaly::app {

class DocubeState : public WindowState {
public:
    using WindowState::WindowState;

    void loadModes() override { docube = 1; }
    void optionSelected(const QString& option) override {
        if (option == QLatin1String("Cubedo")) docube = 1;
        if (option == QLatin1String("Vertes")) docube = 0;
    }
    double modeValue(const QString& name) const override {
        return name == QLatin1String("docube") ? docube : -1;
    }

protected:
    float docube = 1;
};

}  // namespace tessaly::app
