// The Create menus row by row (target shown, source gone, program still running, each item's
// order of close and open), Exit, the close button of the last window, and the preview that
// follows the window on the screen.

#include <QPointer>
#include <QThreadPool>
#include <QtTest>

#include "app/generator_window.h"
#include "app/preview/preview_window.h"
#include "app/shell.h"
#include "app_test_helpers.h"
#include "temp_dir.h"

using namespace tessaly::app;
using namespace tessaly::app::testing;

Q_DECLARE_METATYPE(tessaly::app::WindowId)

class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void createMenuItem_data();
    void createMenuItem();
    void everyExitEndsTheProgram_data();
    void everyExitEndsTheProgram();
    void closeButtonOfTheLastWindowEndsTheProgram();
    void previewShowsWhatTheWindowOnTheScreenWrote();

private:
    std::unique_ptr<Shell> shell_;
    QStringList events_;
    int programEnds_ = 0;
};

void NavigationTest::init() {
    shell_ = std::make_unique<Shell>();
    programEnds_ = 0;
    shell_->setProgramEnd([this] { ++programEnds_; });
    events_.clear();
    connect(shell_.get(), &Shell::windowOpened, this,
            [this](const QString& n) { events_ << "open " + n; });
    connect(shell_.get(), &Shell::windowClosed, this,
            [this](const QString& n) { events_ << "close " + n; });
}

void NavigationTest::cleanup() {
    shell_.reset();
    QThreadPool::globalInstance()->waitForDone();
}

void NavigationTest::createMenuItem_data() {
    QTest::addColumn<WindowId>("from");
    QTest::addColumn<QString>("item");
    QTest::addColumn<WindowId>("to");
    QTest::addColumn<bool>("openFirst");
    using enum WindowId;
    const struct Row {
        WindowId from;
        const char* item;
        WindowId to;
        bool openFirst;
    } rows[] = {
        {Spherecylinder, "mnuSphere_Vertex", Spherevertes, false},
        {Spherecylinder, "mnuCube", Cube, true},
        {Spherecylinder, "mnuCylinder", Cylinder, false},
        {Spherecylinder, "mnuTorus", Torus, false},
        {Spherevertes, "mnuSphere_Cylinder", Spherecylinder, false},
        {Spherevertes, "mnuCube", Cube, false},
        {Spherevertes, "mnuCylinder", Cylinder, false},
        {Spherevertes, "mnuTorus", Torus, false},
        {Cube, "mnuSphere_Cylinder", Spherecylinder, false},
        {Cube, "mnuSphere_Vertex", Spherevertes, false},
        {Cube, "mnuCylinder", Cylinder, false},
        {Cube, "mnuTorus", Torus, false},
        {Cylinder, "mnuSphere_Cylinder", Spherecylinder, false},
        {Cylinder, "munSphere_Vertex", Spherevertes, true},
        {Cylinder, "mnuCube", Cube, true},
        {Cylinder, "mnuTorus", Torus, true},
        {Torus, "mnuCylinderVertex", Spherevertes, false},
        {Torus, "mnuSphereCylinder", Spherecylinder, false},
        {Torus, "mnuCube", Cube, true},
        {Torus, "mnuCylinder", Cylinder, true},
    };
    for (const Row& row : rows)
        QTest::addRow("%s %s", qPrintable(windowName(row.from)), row.item)
            << row.from << QString(row.item) << row.to << row.openFirst;
}

void NavigationTest::createMenuItem() {
    QFETCH(WindowId, from);
    QFETCH(QString, item);
    QFETCH(WindowId, to);
    QFETCH(bool, openFirst);
    QPointer<GeneratorWindow> source = shell_->open(from);
    events_.clear();
    menuItem(source, item)->trigger();
    processDeletes();

    const QStringList closeOpen{"close " + windowName(from), "open " + windowName(to)};
    const QStringList openClose{closeOpen[1], closeOpen[0]};
    QCOMPARE(events_, openFirst ? openClose : closeOpen);
    QVERIFY(!source);
    QVERIFY(shell_->current() == shell_->window(to));
    QVERIFY(shell_->current()->isVisible());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(
                 windows.begin(), windows.end(),
                 [](QWidget* w) { return w->isVisible() && qobject_cast<GeneratorWindow*>(w); }),
             1);
    QCOMPARE(programEnds_, 0);
}

void NavigationTest::everyExitEndsTheProgram_data() {
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QString>("item");
    QTest::newRow("Spherecylinder") << WindowId::Spherecylinder << "mmnFileExit";
    QTest::newRow("Spherevertes") << WindowId::Spherevertes << "mmnFileExit";
    QTest::newRow("Cube") << WindowId::Cube << "mnuExit";
    QTest::newRow("Cylinder") << WindowId::Cylinder << "mnuExit";
    QTest::newRow("Torus") << WindowId::Torus << "mnuExit";
}

void NavigationTest::everyExitEndsTheProgram() {
    QFETCH(WindowId, window);
    QFETCH(QString, item);
    menuItem(shell_->open(window), item)->trigger();
    QCOMPARE(programEnds_, 1);
}

void NavigationTest::closeButtonOfTheLastWindowEndsTheProgram() {
    GeneratorWindow* cube = shell_->open(WindowId::Cube);
    menuItem(cube, "mnuCylinder")->trigger();
    QCOMPARE(programEnds_, 0);
    shell_->current()->close();
    QCOMPARE(programEnds_, 1);
    QCOMPARE(events_.last(), QString("close Cylinder"));
}

void NavigationTest::previewShowsWhatTheWindowOnTheScreenWrote() {
    tessaly::testing::TempDir dir;
    GeneratorWindow* cube = shell_->open(WindowId::Cube);
    menuItem(cube, "mnuPreview")->trigger();
    PreviewWindow* preview = shell_->previewHub().previewWindow();
    QVERIFY(preview && preview->isVisible());
    QCOMPARE(preview->file(), QString());

    setBox(cube, "outname", QString::fromStdString(dir.file("Cube.csv")));
    click(cube, "Command2");
    const QString written = cube->state().lastWrittenFile;
    QCOMPARE(preview->file(), written);

    menuItem(cube, "mnuCylinder")->trigger();
    processDeletes();
    QCOMPARE(preview->file(), QString());  // the Cylinder window has written nothing yet
    menuItem(shell_->current(), "mnuCube")->trigger();
    QCOMPARE(preview->file(), written);
    QCOMPARE(shell_->previewHub().previewWindow(), preview);
}

QTEST_MAIN(NavigationTest)
#include "navigation_test.moc"
