#pragma once
// The link between the generator windows and the one preview window. Generator windows tell
// it which object is current; View > Preview opens (or raises) the preview window.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace tessaly::app {

class PreviewWindow;

class PreviewHub {
public:
    static PreviewHub& instance();

    // A generator window became the current one (shown); `file` is the object file its last
    // successful Create wrote, empty when it has written none yet.
    void follow(QWidget* generatorWindow, const QString& file);
    // A Create of the current window wrote `file` successfully.
    void objectWritten(QWidget* generatorWindow, const QString& file);
    // View > Preview: show the preview window, creating it when there is none.
    void openPreview(QWidget* generatorWindow);
    // The generator window is going away (closed or unloaded).
    void windowClosing(QWidget* generatorWindow);

    // The open preview window, null when there is none.
    PreviewWindow* previewWindow() const;

private:
    PreviewHub() = default;
    void becomeCurrent(QWidget* generatorWindow, const QString& file);

    QPointer<PreviewWindow> preview_;
    QPointer<QWidget> current_;
    QString currentFile_;
};

}  // namespace tessaly::app
