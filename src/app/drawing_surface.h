#pragma once
// The client area of a generator window. A run prints its progress text on it: from the left
// edge, in the window's font and foreground colour, behind the controls, drawn again on every
// repaint until the next run clears it. Its accessible description holds the same text.

#include <QColor>
#include <QWidget>

#include "output/progress.h"

namespace tessaly::app {

class DrawingSurface final : public QWidget, public ProgressSink {
    Q_OBJECT
public:
    DrawingSurface(const QFont& printFont, const QColor& printColor, QWidget* parent = nullptr);

    void start(int emptyLines) override;
    void done() override;
    const std::vector<std::string>& printedLines() const { return lines_.lines(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void printed();

    QFont printFont_;
    QColor printColor_;
    ProgressLines lines_;
};

}  // namespace tessaly::app
