#pragma once
// Command-line options of a shape: each TEXT option sets one box exactly as typed, each switch
// sets a window value. Options left out keep the window's design-time values.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shapes/frame_inputs.h"

namespace tessaly::cli {

template <class Inputs>
struct Option {
    std::string_view name;  // with its leading "--"
    std::string_view help;
    std::function<void(Inputs&, const std::string&)> setText;  // empty for a switch
    std::function<void(Inputs&)> setSwitch;
};

template <class Inputs>
Option<Inputs> textOption(std::string_view name, std::string_view help, std::string Inputs::*box) {
    return {name, help, [box](Inputs& in, const std::string& text) { in.*box = text; }, {}};
}

template <class Inputs>
Option<Inputs> switchOption(std::string_view name, std::string_view help,
                            std::function<void(Inputs&)> set) {
    return {name, help, {}, std::move(set)};
}

// The options of the frame that every window shares; the two rate boxes differ per window.
template <class Inputs>
std::vector<Option<Inputs>> frameOptions(std::string Inputs::*horzRateBox,
                                         std::string Inputs::*vertRateBox) {
    auto frameText = [](std::string_view name, std::string_view help,
                        std::string FrameInputs::*box) {
        return Option<Inputs>{
            name, help, [box](Inputs& in, const std::string& text) { in.frame.*box = text; }, {}};
    };
    auto frameSwitch = [](std::string_view name, std::string_view help, int FrameInputs::*flag) {
        return Option<Inputs>{name, help, {}, [flag](Inputs& in) { in.frame.*flag = 1; }};
    };
    return {
        frameText("--output", "output file name (\"-\" writes to standard output)",
                  &FrameInputs::outname),
        frameText("--texture", "texture file name", &FrameInputs::texture),
        textOption<Inputs>("--horz-map-rate", "the box beside \"Horz. map rate\"", horzRateBox),
        textOption<Inputs>("--vert-map-rate", "the box beside \"Vertical map rate\"", vertRateBox),
        frameText("--color", "base colour, as R,G,B", &FrameInputs::color),
        frameText("--transparent-color", "transparent colour, as R,G,B", &FrameInputs::Trans),
        frameSwitch("--use-texture", "write the texture lines", &FrameInputs::domap),
        frameSwitch("--use-color", "write the base colour line", &FrameInputs::docolor),
        frameSwitch("--use-transparent", "write the transparent colour line",
                    &FrameInputs::dotrans),
    };
}

}  // namespace tessaly::cli
