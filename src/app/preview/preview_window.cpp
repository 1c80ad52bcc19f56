#include "app/preview/preview_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "app/preview/object_view.h"

namespace tessaly::app {

namespace {

using ObjectRead = QFutureWatcher<std::shared_ptr<const PreviewObject>>;

QLabel* noViewNotice(QWidget* parent) {
    auto* notice =
        new QLabel("This display offers no OpenGL 3.3, so the object cannot be drawn.", parent);
    notice->setAlignment(Qt::AlignCenter);
    notice->setAccessibleName("Object view");
    return notice;
}

}  // namespace

PreviewWindow::PreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      view_(ObjectView::available() ? new ObjectView(this) : nullptr),
      resetButton_(new QPushButton("&Reset view", this)),
      wireframeBox_(new QCheckBox("&Wireframe", this)),
      statusLine_(new QLabel(this)) {
    setWindowTitle("Preview");
    setAccessibleName("Preview");
    // The preview alone does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(640, 520);

    resetButton_->setAccessibleName("Reset view");
    resetButton_->setToolTip("Fit the object into view (Home)");
    resetButton_->setShortcut(Qt::Key_Home);
    wireframeBox_->setAccessibleName("Wireframe");
    statusLine_->setAccessibleName("Object status");
    statusLine_->setTextFormat(Qt::PlainText);  // messages quote the file's own text
    statusLine_->setWordWrap(true);
    statusLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    resetButton_->setEnabled(view_ != nullptr);
    wireframeBox_->setEnabled(view_ != nullptr);
    if (view_) {
        connect(resetButton_, &QPushButton::clicked, view_, &ObjectView::resetView);
        connect(wireframeBox_, &QCheckBox::toggled, view_, &ObjectView::setWireframe);
    }

    auto* controls = new QHBoxLayout;
    controls->addWidget(resetButton_);
    controls->addWidget(wireframeBox_);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(view_ ? static_cast<QWidget*>(view_) : noViewNotice(this), 1);
    layout->addWidget(statusLine_);
    showFile({});
}

QString PreviewWindow::status() const {
    return statusLine_->text();
}

void PreviewWindow::showFile(const QString& file) {
    file_ = file;
    const quint64 read = ++latestRead_;
    if (file.isEmpty()) {
        setWindowTitle("Preview");
        if (view_) view_->setObject(nullptr);
        statusLine_->setText("No object yet: a successful Create shows its object here.");
        return;
    }
    setWindowTitle("Preview - " + QFileInfo(file).fileName());
    statusLine_->setText("Reading " + file + " ...");
    auto* watcher = new ObjectRead(this);
    connect(watcher, &ObjectRead::finished, this, [this, watcher, read] {
        watcher->deleteLater();
        if (read == latestRead_) display(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(loadPreviewObject, file));
}

void PreviewWindow::display(std::shared_ptr<const PreviewObject> object) {
    statusLine_->setText(object->status);
    const QString file = object->file;
    if (view_) view_->setObject(std::move(object));
    emit objectShown(file);
}

}  // namespace tessaly::app
