#include "app/preview/file_watch.h"

#include <QDateTime>
#include <QFileInfo>

namespace tessaly::app {
namespace {

// Long enough for an editor to finish saving, short enough to feel at once.
constexpr int kSettleMilliseconds = 150;

}  // namespace

FileWatch::FileWatch(QObject* parent) : QObject(parent) {
    settling_.setSingleShot(true);
    settling_.setInterval(kSettleMilliseconds);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settling_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::folderChanged);
    connect(&settling_, &QTimer::timeout, this, &FileWatch::settled);
}

void FileWatch::watch(const QString& file) {
    settling_.stop();
    if (const QStringList watched = watcher_.files() + watcher_.directories(); !watched.isEmpty())
        watcher_.removePaths(watched);
    file_.clear();
    folder_.clear();
    if (file.isEmpty()) return;
    const QFileInfo info(file);
    file_ = info.absoluteFilePath();
    folder_ = info.absolutePath();
    setWatches();
    stamp_ = stampNow();
}

FileWatch::Stamp FileWatch::stampNow() const {
    const QFileInfo info(file_);
    return {info.exists(), info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// Other files in the folder come and go too; only a change of ours counts.
void FileWatch::folderChanged() {
    if (!file_.isEmpty() && stampNow() != stamp_) settling_.start();
}

void FileWatch::settled() {
    if (file_.isEmpty()) return;
    setWatches();
    stamp_ = stampNow();
    emit changed();
}

void FileWatch::setWatches() {
    if (watcher_.files().contains(file_)) watcher_.removePath(file_);
    if (QFileInfo::exists(file_)) watcher_.addPath(file_);
    if (!watcher_.directories().contains(folder_) && QFileInfo(folder_).isDir())
        watcher_.addPath(folder_);
}

}  // namespace tessaly::app
