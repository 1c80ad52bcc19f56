// The splash window: its texts, and the three hand-overs to Spherecylinder, each in its order
// (timer: open, then hide; key and click: unload, then open), and what does not hand over.

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "app/generator_window.h"
#include "app/shell.h"
#include "app/splash_window.h"
#include "app_test_helpers.h"

using namespace tessaly::app;
using namespace tessaly::app::testing;

class SplashTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadSetsTheTexts();
    void timerOpensTheWindowThenHidesTheSplash();
    void characterKeyUnloadsThenOpens_data();
    void characterKeyUnloadsThenOpens();
    void keysWithoutACharacterDoNothing_data();
    void keysWithoutACharacterDoNothing();
    void clickOnTheEmptyFrameHandsOver();
    void clickOnALabelOrTheLogoDoesNothing_data();
    void clickOnALabelOrTheLogoDoesNothing();
    void closingTheWindowAfterTheTimerEndsTheProgram();

private:
    std::unique_ptr<Shell> shell_;
    QPointer<SplashWindow> splash_;
    bool splashVisibleWhenOpened_ = false;
    int programEnds_ = 0;
};

void SplashTest::init() {
    shell_ = std::make_unique<Shell>();
    programEnds_ = 0;
    shell_->setProgramEnd([this] { ++programEnds_; });
    shell_->start();
    splash_ = shell_->splash();
    QVERIFY(QTest::qWaitForWindowExposed(splash_));
    connect(shell_.get(), &Shell::windowOpened, this,
            [this] { splashVisibleWhenOpened_ = splash_ && splash_->isVisible(); });
}

void SplashTest::cleanup() {
    shell_.reset();
}

void SplashTest::loadSetsTheTexts() {
    QCOMPARE(splash_->windowTitle(), QString("Tessaly"));
    QCOMPARE(control<QLabel>(splash_, "lblVersion")->text(), QString("Version 1.1.0"));
    QCOMPARE(control<QLabel>(splash_, "lblProductName")->text(), QString("Tessaly"));
    QCOMPARE(splash_->size(), QSize(492, 283));
    QVERIFY(splash_->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash_->timer1()->interval(), 5000);
    QVERIFY(splash_->timer1()->isActive());
    saveScreenshot(splash_, "frmSplash");
}

void SplashTest::timerOpensTheWindowThenHidesTheSplash() {
    splash_->timer1()->setInterval(20);
    QTRY_VERIFY(shell_->current() != nullptr);
    QVERIFY(splashVisibleWhenOpened_);
    QCOMPARE(shell_->current()->objectName(), QString("Spherecylinder"));
    processDeletes();
    QVERIFY(splash_);
    QVERIFY(!splash_->isVisible());
    QVERIFY(!splash_->timer1()->isActive());
    QCOMPARE(programEnds_, 0);
}

void SplashTest::characterKeyUnloadsThenOpens_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << int(Qt::Key_A) << "a";
    QTest::newRow("blank") << int(Qt::Key_Space) << " ";
    QTest::newRow("digit") << int(Qt::Key_5) << "5";
}

void SplashTest::characterKeyUnloadsThenOpens() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(splash_, &press);
    QVERIFY(shell_->current() != nullptr);
    QVERIFY(!splashVisibleWhenOpened_);
    processDeletes();
    QVERIFY(!splash_);
    QCOMPARE(programEnds_, 0);
}

void SplashTest::keysWithoutACharacterDoNothing_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("arrow") << int(Qt::Key_Left);
    QTest::newRow("function key") << int(Qt::Key_F1);
    QTest::newRow("modifier alone") << int(Qt::Key_Shift);
    QTest::newRow("escape") << int(Qt::Key_Escape);
}

void SplashTest::keysWithoutACharacterDoNothing() {
    QFETCH(int, key);
    QTest::keyClick(splash_, Qt::Key(key));
    processDeletes();
    QVERIFY(splash_ && splash_->isVisible());
    QVERIFY(shell_->current() == nullptr);
}

void SplashTest::clickOnTheEmptyFrameHandsOver() {
    QTest::mouseClick(control(splash_, "Frame1"), Qt::LeftButton, {}, QPoint(440, 60));
    QVERIFY(shell_->current() != nullptr);
    QVERIFY(!splashVisibleWhenOpened_);
    processDeletes();
    QVERIFY(!splash_);
}

void SplashTest::clickOnALabelOrTheLogoDoesNothing_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"imgLogo", "lblProductName", "lblWarning", "Label1"})
        QTest::newRow(name) << name;
}

void SplashTest::clickOnALabelOrTheLogoDoesNothing() {
    QFETCH(QString, name);
    click(splash_, name);
    processDeletes();
    QVERIFY(splash_ && splash_->isVisible());
    QVERIFY(shell_->current() == nullptr);
}

// The hidden splash must not keep the program running without a window.
void SplashTest::closingTheWindowAfterTheTimerEndsTheProgram() {
    splash_->timer1()->setInterval(1);
    QTRY_VERIFY(shell_->current() != nullptr);
    shell_->current()->close();
    processDeletes();
    QCOMPARE(programEnds_, 1);
    QVERIFY(!splash_);
}

QTEST_MAIN(SplashTest)
#include "splash_test.moc"
