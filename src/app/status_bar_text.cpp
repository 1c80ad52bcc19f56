#include "app/status_bar_text.h"

namespace tessaly::app {

StatusBarText::StatusBarText(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("statusText"));
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatusBarText::setStatus(const QString& text) {
    status_ = text;
    setToolTip(text);
    setAccessibleName(text);
    showFitting();
}

void StatusBarText::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showFitting();
}

void StatusBarText::showFitting() {
    setText(fontMetrics().elidedText(status_, Qt::ElideMiddle, contentsRect().width()));
}

}  // namespace tessaly::app
