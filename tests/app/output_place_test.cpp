// Where a generator window's file goes: the status bar names the working folder before the
// first Create, and the "…" beside the output name opens a save dialog there whose choice lands
// in the box as the user would have typed it, relative inside the working folder.

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <filesystem>

#include "app/generator_window.h"
#include "app/messages.h"
#include "app/shell.h"
#include "app_test_helpers.h"
#include "temp_dir.h"

using namespace tessaly::app;
using namespace tessaly::app::testing;
using tessaly::testing::TempDir;

class OutputPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void statusNamesTheWorkingFolderAtOpening();
    void chosenFileLandsInTheBox_data();
    void chosenFileLandsInTheBox();
    void cancelledChoiceLeavesTheBox();

private:
    QFileDialog* openChooser(GeneratorWindow* window);

    std::unique_ptr<Shell> shell_;
    std::unique_ptr<TempDir> dir_;
    QString working_;
    QString before_;
    QStringList failures_;
};

void OutputPlaceTest::initTestCase() {
    // The dialog is Qt's own, so that the test can answer it; Qt keeps its dialog state in a
    // test folder, not in the user's settings.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QStandardPaths::setTestModeEnabled(true);
}

// The working folder is "route" in a fresh folder that also holds "routex" and "other".
void OutputPlaceTest::init() {
    dir_ = std::make_unique<TempDir>();
    for (const char* folder : {"route/Object", "routex", "other"})
        std::filesystem::create_directories(dir_->path() / folder);
    working_ = QString::fromStdString(dir_->file("route"));
    before_ = QDir::currentPath();
    QDir::setCurrent(working_);
    shell_ = std::make_unique<Shell>();
    shell_->setProgramEnd([] {});
    failures_.clear();
    setFailureReporter([this](QWidget*, const QString& text) { failures_ << text; });
}

void OutputPlaceTest::cleanup() {
    setFailureReporter({});
    shell_.reset();
    QDir::setCurrent(before_);
    dir_.reset();
}

QFileDialog* OutputPlaceTest::openChooser(GeneratorWindow* window) {
    click(window, "outnameChooser");
    auto* dialog = window->findChild<QFileDialog*>("outputChooser");
    if (!dialog || !dialog->isVisible()) qFatal("the output chooser did not open");
    return dialog;
}

void OutputPlaceTest::statusNamesTheWorkingFolderAtOpening() {
    GeneratorWindow* shown = shell_->open(WindowId::Cylinder);
    QCOMPARE(control<QLabel>(shown, "statusText")->accessibleName(),
             "Relative names are written in " + working_);
}

void OutputPlaceTest::chosenFileLandsInTheBox_data() {
    QTest::addColumn<QString>("chosen");  // below the fresh folder
    QTest::addColumn<QString>("typed");   // what the box then holds; empty: the absolute path
    QTest::newRow("in the working folder") << "route/Tower.csv"
                                           << "Tower.csv";
    QTest::newRow("in a folder inside it") << "route/Object/Tower.csv"
                                           << "Object/Tower.csv";
    QTest::newRow("a name without the suffix") << "route/Tower"
                                               << "Tower.csv";
    QTest::newRow("in a folder beside it") << "other/Tower.csv" << QString();
    QTest::newRow("beside it, the folder's name longer") << "routex/Tower.csv" << QString();
}

// The box's text is then what Create writes to, as a typed one would be.
void OutputPlaceTest::chosenFileLandsInTheBox() {
    QFETCH(QString, chosen);
    QFETCH(QString, typed);
    GeneratorWindow* shown = shell_->open(WindowId::Cube);
    QFileDialog* dialog = openChooser(shown);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(working_).canonicalPath());
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QString("Cube.csv"));

    const QString absolute = QString::fromStdString(dir_->file(chosen.toStdString()));
    dialog->selectFile(absolute);
    static_cast<QDialog*>(dialog)->accept();  // as its Save button does
    const QString expected = typed.isEmpty() ? absolute : typed;
    QCOMPARE(control<QLineEdit>(shown, "outname")->text(), expected);

    click(shown, "Command2");
    QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join('\n')));
    QVERIFY(QFileInfo::exists(QDir(working_).absoluteFilePath(expected)));
}

void OutputPlaceTest::cancelledChoiceLeavesTheBox() {
    GeneratorWindow* shown = shell_->open(WindowId::Torus);
    setBox(shown, "outname", "Bend.csv");
    QFileDialog* dialog = openChooser(shown);
    dialog->selectFile(QString::fromStdString(dir_->file("other/Elsewhere.csv")));
    dialog->reject();
    QCOMPARE(control<QLineEdit>(shown, "outname")->text(), QString("Bend.csv"));
}

QTEST_MAIN(OutputPlaceTest)
#include "output_place_test.moc"
