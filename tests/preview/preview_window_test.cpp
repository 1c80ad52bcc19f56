// The preview as a viewer of any object file: File > Open… and dropped files, the shown file read
// again when it changes on disk and at F5, and a status line that keeps its height.

#include "app/preview/preview_window.h"

#include <QAction>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QThreadPool>
#include <QtTest>
#include <filesystem>

#include "object_files.h"

using tessaly::app::PreviewWindow;
using namespace tessaly::testing;

namespace {

QString fileUrlsDropped(PreviewWindow& preview, const QList<QUrl>& urls, bool* entered) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&preview, &enter);
    *entered = enter.isAccepted();
    QDropEvent drop({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&preview, &drop);
    return preview.file();
}

// Changes an object file as editors and writers do, to one of `faces` triangles.
void changeOnDisk(const QString& file, const QString& how, int faces) {
    const std::string path = file.toStdString();
    if (how == "written in place") {
        writeFile(path, objectText(faces));
    } else if (how == "replaced by a rename") {
        writeFile(path + ".new", objectText(faces));
        std::filesystem::rename(path + ".new", path);
    } else {  // removed, then written again
        std::filesystem::remove(path);
        QTest::qWait(300);
        writeFile(path, objectText(faces));
    }
}

}  // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void openShowsTheChosenFile();
    void dropShowsTheFirstFileOfThisMachine_data();
    void dropShowsTheFirstFileOfThisMachine();
    void theShownFileIsReadAgainWhenItChangesOnDisk_data();
    void theShownFileIsReadAgainWhenItChangesOnDisk();
    void f5ReadsTheShownFileAgain();
    void theStatusLineKeepsItsHeightAndTellsTheWholeText();
};

void PreviewWindowTest::cleanup() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

void PreviewWindowTest::openShowsTheChosenFile() {
    TempDir dir;
    const QString first = writeObject(dir, "First.csv", 1);
    const QString second = writeObject(dir, "Second.csv", 2);
    PreviewWindow preview;
    QStringList startedIn;
    QString answer = first;
    preview.setFileChooser([&](QWidget*, const QString& folder) {
        startedIn << folder;
        return answer;
    });
    QAction* open = preview.findChild<QAction*>("openAction");
    QCOMPARE(open->text(), "&Open…");

    open->trigger();
    QCOMPARE(preview.windowTitle(), "Preview - First.csv");
    QCOMPARE(preview.accessibleName(), preview.windowTitle());
    QTRY_VERIFY2(preview.status().startsWith(countsOf(1)), qPrintable(preview.status()));

    answer = second;
    open->trigger();
    QTRY_VERIFY2(preview.status().startsWith(countsOf(2)), qPrintable(preview.status()));
    QCOMPARE(preview.accessibleName(), "Preview - Second.csv");

    answer.clear();  // cancelled
    open->trigger();
    QCOMPARE(preview.file(), second);
    QCOMPARE(startedIn, (QStringList{QDir::currentPath(), QString::fromStdString(dir.path()),
                                     QString::fromStdString(dir.path())}));
}

void PreviewWindowTest::dropShowsTheFirstFileOfThisMachine_data() {
    QTest::addColumn<QStringList>("dropped");  // "*" stands for the file written
    QTest::addColumn<bool>("shown");
    QTest::newRow("one file") << QStringList{"*"} << true;
    QTest::newRow("a web address first") << QStringList{"https://example.org/a.csv", "*"} << true;
    QTest::newRow("web addresses alone") << QStringList{"https://example.org/a.csv"} << false;
}

void PreviewWindowTest::dropShowsTheFirstFileOfThisMachine() {
    QFETCH(QStringList, dropped);
    QFETCH(bool, shown);
    TempDir dir;
    const QString file = writeObject(dir, "Dropped.csv", 3);
    QList<QUrl> urls;
    for (const QString& url : dropped)
        urls << (url == "*" ? QUrl::fromLocalFile(file) : QUrl(url));
    PreviewWindow preview;
    bool entered = false;
    QCOMPARE(fileUrlsDropped(preview, urls, &entered), shown ? file : QString());
    QCOMPARE(entered, shown);
    if (shown) QTRY_VERIFY2(preview.status().startsWith(countsOf(3)), qPrintable(preview.status()));
}

void PreviewWindowTest::theShownFileIsReadAgainWhenItChangesOnDisk_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("written in place") << "written in place";
    QTest::newRow("replaced by a rename, as the writer does") << "replaced by a rename";
    QTest::newRow("removed and written again") << "removed and written again";
}

// Then written in place: the watch must hold on after the first change, also when the file
// became a new one, which the folder's watch would not see written.
void PreviewWindowTest::theShownFileIsReadAgainWhenItChangesOnDisk() {
    QFETCH(QString, how);
    TempDir dir;
    const QString file = writeObject(dir, "Watched.csv", 1);
    writeObject(dir, "Neighbour.csv", 1);
    PreviewWindow preview;
    QSignalSpy shown(&preview, &PreviewWindow::objectShown);
    preview.showFile(file);
    QTRY_VERIFY2(preview.status().startsWith(countsOf(1)), qPrintable(preview.status()));

    changeOnDisk(file, how, 2);
    QTRY_VERIFY2(preview.status().startsWith(countsOf(2)), qPrintable(preview.status()));
    changeOnDisk(file, "written in place", 3);
    QTRY_VERIFY2(preview.status().startsWith(countsOf(3)), qPrintable(preview.status()));
    // Other files of the folder are none of its business.
    const qsizetype reads = shown.count();
    writeObject(dir, "Neighbour.csv", 4);
    QTest::qWait(400);
    QCOMPARE(shown.count(), reads);
}

void PreviewWindowTest::f5ReadsTheShownFileAgain() {
    TempDir dir;
    const QString file = writeObject(dir, "Shown.csv", 1);
    PreviewWindow preview;
    QAction* reload = preview.findChild<QAction*>("reloadAction");
    QVERIFY(!reload->isEnabled());  // nothing shown yet
    preview.show();
    preview.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    QSignalSpy shown(&preview, &PreviewWindow::objectShown);
    preview.showFile(file);
    QTRY_COMPARE(shown.count(), 1);
    QVERIFY(reload->isEnabled());

    QTest::keyClick(&preview, Qt::Key_F5);
    QTRY_COMPARE(shown.count(), 2);
    QCOMPARE(shown.at(1).at(0).toString(), file);
}

void PreviewWindowTest::theStatusLineKeepsItsHeightAndTellsTheWholeText() {
    TempDir dir;
    // A long name and more problems than lines, each with the name in it.
    const std::string name = std::string(200, 'n') + ".csv";
    std::string text = "CreateMeshBuilder\n";
    for (int line = 0; line < 12; ++line)
        text += "AddFace,1,2,3\n";
    writeFile(dir.file(name), text);
    PreviewWindow preview;
    preview.resize(400, 500);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto* statusLine = preview.findChild<QPlainTextEdit*>("statusLine");
    const int height = statusLine->height();

    preview.showFile(QString::fromStdString(dir.file(name)));
    QTRY_VERIFY2(preview.status().contains("... and"), qPrintable(preview.status()));
    QCoreApplication::processEvents();
    QCOMPARE(statusLine->height(), height);
    QVERIFY(preview.status().count('\n') >= 4);
    QCOMPARE(QTextDocumentFragment::fromHtml(statusLine->toolTip()).toPlainText(),
             preview.status());
    QCOMPARE(statusLine->accessibleDescription(), preview.status());
    QCOMPARE(statusLine->accessibleName(), "Object status");
}

QTEST_MAIN(PreviewWindowTest)
#include "preview_window_test.moc"
