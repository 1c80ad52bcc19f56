#pragma once
// Tells when the file that the preview shows changes on disk: written in place, replaced by a
// rename as the object writer replaces it, or removed and written again. The watch is set again
// after each change, since a replaced file is a new file to the system. Changes that follow one
// another within a moment come as one.

#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>
#include <tuple>

namespace tessaly::app {

class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(QObject* parent = nullptr);

    // Watches `file` from now on, and no other; empty: none.
    void watch(const QString& file);

signals:
    void changed();

private:
    // Whether it exists, its size and when it was written.
    using Stamp = std::tuple<bool, qint64, qint64>;
    Stamp stampNow() const;
    void folderChanged();
    void settled();
    void setWatches();

    QFileSystemWatcher watcher_;
    QTimer settling_;
    QString file_;    // absolute
    QString folder_;  // where file_ is, watched for the file coming back
    Stamp stamp_;
};

}  // namespace tessaly::app
