#pragma once
// The text in a generator window's status bar. A text wider than the window is shortened in
// the middle, where a long path can spare a few folders; its tooltip and its accessible name,
// which screen readers announce as it changes, carry it whole. It never widens the window.

#include <QLabel>

namespace tessaly::app {

class StatusBarText final : public QLabel {
    Q_OBJECT
public:
    explicit StatusBarText(QWidget* parent);

    void setStatus(const QString& text);
    QString status() const { return status_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitting();

    QString status_;
};

}  // namespace tessaly::app
