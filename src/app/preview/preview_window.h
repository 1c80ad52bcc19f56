#pragma once
// The preview window: the object file that the current generator window wrote last, read back
// from disk off the window's thread, with a reset of the view, a wireframe switch and a status
// line that gives the counts and what the simulator's parsers would say.

#include <QString>
#include <QWidget>
#include <memory>

#include "app/preview/preview_load.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tessaly::app {

class ObjectView;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    // Reads `file` again and shows it; empty: nothing written yet. A newer call wins over
    // a read still running.
    void showFile(const QString& file);
    const QString& file() const { return file_; }
    QString status() const;
    ObjectView* view() const { return view_; }  // null when the display cannot draw

signals:
    // The read of `file` finished and its result is on screen.
    void objectShown(const QString& file);

private:
    void display(std::shared_ptr<const PreviewObject> object);

    ObjectView* view_;
    QPushButton* resetButton_;
    QCheckBox* wireframeBox_;
    QLabel* statusLine_;
    QString file_;
    quint64 latestRead_ = 0;
};

}  // namespace tessaly::app
