// Create in every window: the file's bytes against tessaly-cli with the same inputs, the
// progress text on the surface, and the warning of a run that fails.

#include <sys/stat.h>

#include <QLabel>
#include <QRegularExpression>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/generator_window.h"
#include "app/messages.h"
#include "app/shell.h"
#include "app_test_helpers.h"
#include "run_program.h"
#include "temp_dir.h"

using namespace tessaly::app;
using namespace tessaly::app::testing;
using tessaly::testing::TempDir;

Q_DECLARE_METATYPE(tessaly::app::WindowId)

class CreateTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sameBytesAsCli_data();
    void sameBytesAsCli();
    void progressText_data();
    void progressText();
    void relativeNameLandsInTheWorkingFolder();
    void failureIsReportedAndWindowStaysUsable_data();
    void failureIsReportedAndWindowStaysUsable();
    void failedCreateLeavesTheFileAndSaysSo();
    void createRunsWhileTheWindowGoesOnAndASecondWaits();
    void endingTheWindowDuringACreateLeavesTheFile_data();
    void endingTheWindowDuringACreateLeavesTheFile();

private:
    GeneratorWindow* openWindow(WindowId id);
    void createInto(GeneratorWindow* window, const std::string& path);

    std::unique_ptr<Shell> shell_;
    QStringList failures_;
};

void CreateTest::init() {
    shell_ = std::make_unique<Shell>();
    shell_->setProgramEnd([] {});
    failures_.clear();
    setFailureReporter([this](QWidget*, const QString& text) { failures_ << text; });
}

void CreateTest::cleanup() {
    setFailureReporter({});
    shell_.reset();
}

GeneratorWindow* CreateTest::openWindow(WindowId id) {
    GeneratorWindow* window = shell_->open(id);
    if (!QTest::qWaitForWindowExposed(window)) qWarning("window not exposed");
    return window;
}

void CreateTest::createInto(GeneratorWindow* window, const std::string& path) {
    setBox(window, "outname", QString::fromStdString(path));
    click(window, "Command2");
}

void CreateTest::sameBytesAsCli_data() {
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QStringList>("clicks");  // controls clicked in this order
    QTest::addColumn<QStringList>("boxes");   // name=text typed into boxes
    QTest::addColumn<QStringList>("cliArgs");
    const QStringList none;
    const QStringList allSwitches{"mapclick1", "colorclick", "transparent"};
    const QStringList cliSwitches{"--use-texture", "--use-color", "--use-transparent"};

    QTest::newRow("Spherecylinder defaults")
        << WindowId::Spherecylinder << none << none << QStringList{"sphere-cylinder"};
    QTest::newRow("Spherecylinder hemisphere, switches, crosswise rates")
        << WindowId::Spherecylinder << QStringList{"hemisphere"} + allSwitches
        << QStringList{"vertmapval=2", "horzmaprate=3", "radius=5", "color=10,20,30"}
        << QStringList{"sphere-cylinder", "--hemisphere",
                       "--horz-map-rate", "2",
                       "--vert-map-rate", "3",
                       "--radius",        "5",
                       "--color",         "10,20,30"} +
               cliSwitches;
    QTest::newRow("Spherecylinder texture ticked twice is off")
        << WindowId::Spherecylinder << QStringList{"mapclick1", "mapclick1"} << none
        << QStringList{"sphere-cylinder"};
    QTest::newRow("Spherevertes defaults")
        << WindowId::Spherevertes << none << none << QStringList{"sphere-vertex"};
    QTest::newRow("Spherevertes inside, switches, rates")
        << WindowId::Spherevertes << QStringList{"inside"} + allSwitches
        << QStringList{"horzmapval=2", "vertmapval=3", "segment=6"}
        << QStringList{"sphere-vertex",   "--inside", "--horz-map-rate", "2",
                       "--vert-map-rate", "3",        "--segments",      "6"} +
               cliSwitches;
    QTest::newRow("Cube defaults") << WindowId::Cube << none << none << QStringList{"box"};
    QTest::newRow("Cube vertex, switches, crosswise rates")
        << WindowId::Cube << QStringList{"Vertes"} + allSwitches
        << QStringList{"vertmapval=2", "horzmaprate=3", "Wide=7"}
        << QStringList{"box",     "--vertex", "--horz-map-rate", "2", "--vert-map-rate", "3",
                       "--width", "7"} +
               cliSwitches;
    QTest::newRow("Cylinder defaults")
        << WindowId::Cylinder << none << none << QStringList{"cylinder"};
    QTest::newRow("Cylinder vertex, switches, rates")
        << WindowId::Cylinder << QStringList{"Vertes"} + allSwitches
        << QStringList{"horzmaprate=2", "vertmaprate=3", "Length=5", "Wide=9", "High=2"}
        << QStringList{"cylinder",    "--vertex", "--horz-map-rate", "2", "--vert-map-rate", "3",
                       "--top-width", "5",        "--height",        "9", "--bottom-width",  "2"} +
               cliSwitches;
    QTest::newRow("Torus defaults") << WindowId::Torus << none << none << QStringList{"tunnel"};
    QTest::newRow("Torus outside only, switches, rates")
        << WindowId::Torus << QStringList{"Mapoutside", "mapinside"} + allSwitches
        << QStringList{"horzmaprate=2", "vertmaprate=3", "inseg1=6"}
        << QStringList{"tunnel", "--outside",       "--no-inside", "--horz-map-rate",
                       "2",      "--vert-map-rate", "3",           "--segments",
                       "6"} +
               cliSwitches;
}

void CreateTest::sameBytesAsCli() {
    QFETCH(WindowId, window);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, cliArgs);
    TempDir dir;
    GeneratorWindow* shown = openWindow(window);
    for (const QString& name : clicks)
        click(shown, name);
    for (const QString& entry : boxes)
        setBox(shown, entry.section('=', 0, 0), entry.section('=', 1));
    createInto(shown, dir.file("window.csv"));
    QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join('\n')));

    std::vector<std::string> args;
    for (const QString& arg : cliArgs)
        args.push_back(arg.toStdString());
    args.insert(args.end(), {"--output", dir.file("cli.csv")});
    const auto cli = tessaly::testing::runProgram(tessaly::testing::cliPath(), args);
    QCOMPARE(cli.exitStatus, 0);
    const std::string written = tessaly::testing::readFile(dir.file("window.csv"));
    QVERIFY(!written.empty());
    QCOMPARE(written, tessaly::testing::readFile(dir.file("cli.csv")));
    QCOMPARE(shown->state().lastWrittenFile, QString::fromStdString(dir.file("window.csv")));
    static const QRegularExpression notInFileNames("[^A-Za-z0-9]+");
    saveScreenshot(shown, QString(QTest::currentDataTag()).replace(notInFileNames, "-"));
}

void CreateTest::progressText_data() {
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<int>("emptyLines");
    QTest::newRow("Spherecylinder") << WindowId::Spherecylinder << 19;
    QTest::newRow("Spherevertes") << WindowId::Spherevertes << 20;
    QTest::newRow("Cube") << WindowId::Cube << 20;
    QTest::newRow("Cylinder") << WindowId::Cylinder << 21;
    QTest::newRow("Torus") << WindowId::Torus << 20;
}

// Two runs leave the text of one: the second clears the first.
void CreateTest::progressText() {
    QFETCH(WindowId, window);
    QFETCH(int, emptyLines);
    TempDir dir;
    GeneratorWindow* shown = openWindow(window);
    QVERIFY(shown->printedLines().empty());
    createInto(shown, dir.file("a.csv"));
    createInto(shown, dir.file("b.csv"));
    std::vector<std::string> expected(emptyLines, "");
    expected.push_back(" Creating");
    expected.push_back("DONE");
    QVERIFY(shown->printedLines() == expected);
    control<QWidget>(shown, "Help")->show();
    saveScreenshot(shown, windowName(window) + "-help");
}

void CreateTest::relativeNameLandsInTheWorkingFolder() {
    TempDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir.path().string()));
    GeneratorWindow* cube = openWindow(WindowId::Cube);
    click(cube, "Command2");
    QDir::setCurrent(before);
    QVERIFY(failures_.isEmpty());
    QCOMPARE(cube->state().lastWrittenFile, QString::fromStdString(dir.file("Cube.csv")));
    QVERIFY(!tessaly::testing::readFile(dir.file("Cube.csv")).empty());
}

void CreateTest::failureIsReportedAndWindowStaysUsable_data() {
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messageParts");
    QTest::addColumn<bool>("creatingShown");
    QTest::newRow("folder that does not exist")
        << WindowId::Spherecylinder << "outname"
        << "/no-such-folder-tessaly/x.csv"
        << QStringList{"Create Sphere", "/no-such-folder-tessaly/x.csv",
                       "No such file or directory"}
        << true;
    QTest::newRow("diameter not a number") << WindowId::Torus << "Diameter"
                                           << "abc" << QStringList{"Diamater", "\"abc\""} << true;
    QTest::newRow("zero segments") << WindowId::Spherecylinder << "segment"
                                   << "0" << QStringList{"Number of segments", "\"0\""} << false;
}

void CreateTest::failureIsReportedAndWindowStaysUsable() {
    QFETCH(WindowId, window);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QStringList, messageParts);
    QFETCH(bool, creatingShown);
    TempDir dir;
    GeneratorWindow* shown = openWindow(window);
    setBox(shown, "outname", QString::fromStdString(dir.file("bad.csv")));
    setBox(shown, box, text);
    click(shown, "Command2");
    QCOMPARE(failures_.size(), 1);
    for (const QString& part : messageParts)
        QVERIFY2(failures_[0].contains(part), qPrintable(failures_[0]));
    QCOMPARE(!shown->printedLines().empty() && shown->printedLines().back() == " Creating",
             creatingShown);

    const QString design =
        box == "outname" ? QString() : QString::fromStdString(box == "Diameter" ? "4" : "8");
    if (!design.isEmpty()) setBox(shown, box, design);
    createInto(shown, dir.file("good.csv"));
    QCOMPARE(failures_.size(), 1);
    QCOMPARE(shown->printedLines().back(), std::string("DONE"));
}

void CreateTest::failedCreateLeavesTheFileAndSaysSo() {
    TempDir dir;
    const std::string name = dir.file("Torus.csv");
    const std::string old = "the user's own tunnel\r\n";
    tessaly::testing::writeFile(name, old);
    std::filesystem::permissions(name, std::filesystem::perms(0640));
    GeneratorWindow* torus = openWindow(WindowId::Torus);
    setBox(torus, "Diameter", "abc");
    createInto(torus, name);
    QCOMPARE(failures_.size(), 1);
    QVERIFY2(failures_[0].startsWith("Create Torus did not finish.\n\nThe box \"Diamater\" holds "
                                     "\"abc\", which is not a number in this system's regional "
                                     "settings"),
             qPrintable(failures_[0]));
    QVERIFY2(failures_[0].endsWith(
                 QString::fromStdString(" The file \"" + name + "\" was not changed.")),
             qPrintable(failures_[0]));
    QCOMPARE(tessaly::testing::readFile(name), old);
    QCOMPARE(std::filesystem::status(name).permissions(), std::filesystem::perms(0640));
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A named pipe holds the run at its open until the test reads: meanwhile the window shows
// " Creating", takes clicks, and holds a second press of Create until the first run is done.
void CreateTest::createRunsWhileTheWindowGoesOnAndASecondWaits() {
    TempDir dir;
    const std::string pipe = dir.file("pipe.csv");
    QCOMPARE(mkfifo(pipe.c_str(), 0600), 0);
    GeneratorWindow* cube = openWindow(WindowId::Cube);
    setBox(cube, "outname", QString::fromStdString(pipe));
    QSignalSpy written(cube, &GeneratorWindow::objectWritten);
    auto* create = control(cube, "Command2");
    QTest::mouseClick(create, Qt::LeftButton);
    std::vector<std::string> creating(20, "");
    creating.push_back(" Creating");
    QTRY_VERIFY(cube->printedLines() == creating);
    QVERIFY(cube->creating());
    QCOMPARE(control<QLabel>(cube, "statusText")->accessibleName(),
             QString::fromStdString("Writing " + pipe + " …"));
    QTest::mouseClick(control(cube, "colorclick"), Qt::LeftButton);
    QCOMPARE(cube->state().docolor, 1);
    QTest::mouseClick(create, Qt::LeftButton);  // waits: it reads the colour switch as it is now
    QTest::qWait(50);
    QVERIFY(cube->printedLines() == creating);
    QCOMPARE(written.size(), 0);

    // The second run may open the pipe before this end has seen the first one close it: then
    // one read holds both files, the second from its own first line on.
    const std::string head = ";Created with Tessaly ";
    std::string both;
    std::thread reader([&] {
        while (both.find(head, 1) == std::string::npos) {
            std::ifstream in(pipe, std::ios::binary);
            both.append(std::istreambuf_iterator<char>(in), {});
        }
    });
    QTRY_COMPARE(written.size(), 2);
    reader.join();
    const std::string first = both.substr(0, both.find(head, 1));
    const std::string second = both.substr(first.size());
    QVERIFY(first.rfind(head, 0) == 0);
    QVERIFY(!cube->creating());
    QVERIFY(failures_.isEmpty());
    QVERIFY(first.find("SetColor") == std::string::npos);
    QVERIFY(second.find("SetColor") != std::string::npos);
    creating.push_back("DONE");
    QVERIFY(cube->printedLines() == creating);
}

void CreateTest::endingTheWindowDuringACreateLeavesTheFile_data() {
    QTest::addColumn<bool>("programEnds");  // else the window is closed
    QTest::newRow("window closed") << false;
    QTest::newRow("program ended") << true;
}

// A run of several hundred megabytes, ended as soon as it shows " Creating": the user's file
// stays as it was and no temporary file is left.
void CreateTest::endingTheWindowDuringACreateLeavesTheFile() {
    QFETCH(bool, programEnds);
    TempDir dir;
    const std::string name = dir.file("sphere.csv");
    const std::string old = "the user's own sphere\r\n";
    tessaly::testing::writeFile(name, old);
    GeneratorWindow* sphere = openWindow(WindowId::Spherevertes);
    setBox(sphere, "outname", QString::fromStdString(name));
    setBox(sphere, "segment", "3000");
    QTest::mouseClick(control(sphere, "Command2"), Qt::LeftButton);
    QTRY_VERIFY(!sphere->printedLines().empty());
    QVERIFY(sphere->creating());
    if (programEnds) {
        shell_.reset();  // what Exit leads to: the event loop ends and the windows go
    } else {
        sphere->close();
        processDeletes();
    }
    QVERIFY(failures_.isEmpty());
    QCOMPARE(tessaly::testing::readFile(name), old);
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

QTEST_MAIN(CreateTest)
#include "create_test.moc"
