#include "app/drawing_surface.h"

#include <QPainter>

namespace tessaly::app {

DrawingSurface::DrawingSurface(const QFont& printFont, const QColor& printColor, QWidget* parent)
    : QWidget(parent), printFont_(printFont), printColor_(printColor) {}

void DrawingSurface::start(int emptyLines) {
    lines_.start(emptyLines);
    update();
}

void DrawingSurface::done() {
    lines_.done();
    update();
}

// Children draw after this, so the text stays behind the controls.
void DrawingSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(printFont_);
    painter.setPen(printColor_.isValid() ? printColor_ : palette().color(QPalette::WindowText));
    const QFontMetrics metrics(printFont_);
    int baseline = metrics.ascent();
    for (const auto& line : lines_.lines()) {
        painter.drawText(0, baseline, QString::fromStdString(line));
        baseline += metrics.lineSpacing();
    }
}

}  // namespace tessaly::app
