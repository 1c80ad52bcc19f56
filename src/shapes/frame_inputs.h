#pragma once
// The boxes and switches that every generator window has. Defaults are the design-time values.

#include <string>

namespace tessaly {

struct FrameInputs {
    std::string texture = "logo.bmp";
    std::string color = "255,255,255";
    std::string Trans = "0,0,255";
    std::string outname{};
    int domap = 0;    // texture lines are written when 1
    int docolor = 0;  // the colour line is written when 1
    int dotrans = 0;  // the transparent-colour line is written when 1
};

// What a run keeps of the frame's texts; the window holds these after the run.
struct FrameFields {
    std::string map;
    std::string base;
    std::string Trans1;
};

// How a click changes a switch or a mode value; a value that was never set counts as 0.
inline int flip(int value) {
    return value == 0 ? 1 : 0;
}

inline void keepFrameTexts(const FrameInputs& in, FrameFields& out) {
    out.map = in.texture;
    out.base = in.color;
    out.Trans1 = in.Trans;
}

}  // namespace tessaly
