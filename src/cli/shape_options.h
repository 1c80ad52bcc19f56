#pragma once
// Command-line options of a shape, from its table: each TEXT option sets one box exactly as
// typed, each switch sets a window value. Options left out keep the window's design-time
// values.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shapes/shape_table.h"

namespace tessaly::cli {

template <class Inputs>
struct Option {
    std::string_view name;  // with its leading "--"
    std::string_view help;
    std::function<void(Inputs&, const std::string&)> setText;  // empty for a switch
    std::function<void(Inputs&)> setSwitch;
};

template <class Inputs>
Option<Inputs> textOption(const TextInput<Inputs>& box) {
    return {box.option,
            box.help,
            [text = box.text](Inputs& in, const std::string& typed) { in.*text = typed; },
            {}};
}

template <class Inputs>
Option<Inputs> frameTextOption(const TextInput<FrameInputs>& box) {
    return {box.option,
            box.help,
            [text = box.text](Inputs& in, const std::string& typed) { in.frame.*text = typed; },
            {}};
}

// In the order of the help text: the frame's boxes with the map rates among them, the frame's
// switches, then the window's own boxes and choices.
template <class Inputs, class Fields>
std::vector<Option<Inputs>> shapeOptions(const ShapeTable<Inputs, Fields>& table) {
    std::vector<Option<Inputs>> options{
        frameTextOption<Inputs>(kOutnameBox), frameTextOption<Inputs>(kTextureBox),
        textOption(table.horzRate),           textOption(table.vertRate),
        frameTextOption<Inputs>(kColorBox),   frameTextOption<Inputs>(kTransBox),
    };
    for (const SwitchInput* frameSwitch : kFrameSwitches)
        options.push_back(
            {frameSwitch->option, frameSwitch->help, {}, [flag = frameSwitch->flag](Inputs& in) {
                 in.frame.*flag = 1;
             }});
    for (const auto& box : table.boxes)
        options.push_back(textOption(box));
    for (const auto& choice : table.choices)
        if (!choice.option.empty())
            options.push_back({choice.option, choice.help, {}, choice.choose});
    for (const auto& tick : table.ticks)
        options.push_back({tick.option, tick.help, {}, [ticked = tick.ticked](Inputs& in) {
                               in.*ticked = !(Inputs{}.*ticked);
                           }});
    return options;
}

}  // namespace tessaly::cli
