#pragma once
// The progress text that a run prints on its window's surface.

#include <string>
#include <vector>

namespace tessaly {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // Clears the surface, prints emptyLines empty lines and then " Creating".
    virtual void start(int emptyLines) = 0;
    // Prints "DONE" below; only a run that wrote its whole file gets here.
    virtual void done() = 0;
};

// For runs without a window.
class NoProgress final : public ProgressSink {
public:
    void start(int) override {}
    void done() override {}
};

// Keeps the printed lines for a window to draw.
class ProgressLines : public ProgressSink {
public:
    void start(int emptyLines) override;
    void done() override;
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace tessaly
