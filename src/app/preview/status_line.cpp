#include "app/preview/status_line.h"

#include <QEvent>

namespace tessaly::app {
namespace {

constexpr int kLinesShown = 4;

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName("statusLine");
    setAccessibleName("Object status");
    setReadOnly(true);
    // Like a status bar it takes no keys: W, Home and F5 stay with the window.
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    keepHeight();
}

void StatusLine::setMessage(const QString& text) {
    setPlainText(text);
    // Escaped: the messages quote file names and the file's own text, which may look like markup.
    setToolTip("<p style='white-space:pre-wrap'>" + text.toHtmlEscaped() + "</p>");
    setAccessibleDescription(text);
}

void StatusLine::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) keepHeight();
}

void StatusLine::keepHeight() {
    const int margins = 2 * (frameWidth() + static_cast<int>(document()->documentMargin()));
    setFixedHeight(kLinesShown * fontMetrics().lineSpacing() + margins);
}

}  // namespace tessaly::app
