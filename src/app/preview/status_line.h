#pragma once
// The preview's status line: the same few lines high whatever it says, so that the view above
// keeps its size. What does not fit scrolls; the whole text is in the tooltip and is told to
// screen readers as the line's description.

#include <QPlainTextEdit>
#include <QString>

namespace tessaly::app {

class StatusLine : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    void setMessage(const QString& text);
    QString message() const { return toPlainText(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void keepHeight();
};

}  // namespace tessaly::app
