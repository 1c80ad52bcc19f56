#include "app/drawing_surface.h"

#include <QPainter>

namespace tessaly::app {

DrawingSurface::DrawingSurface(const QFont& printFont, const QColor& printColor, QWidget* parent)
    : QWidget(parent), printFont_(printFont), printColor_(printColor) {}

void DrawingSurface::start(int emptyLines) {
    lines_.start(emptyLines);
    printed();
}

void DrawingSurface::done() {
    lines_.done();
    printed();
}

// Screen readers get the printed words without the empty lines that place them.
void DrawingSurface::printed() {
    QStringList words;
    for (const auto& line : lines_.lines())
        if (const QString text = QString::fromStdString(line).trimmed(); !text.isEmpty())
            words << text;
    setAccessibleDescription(words.join(QLatin1Char('\n')));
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
