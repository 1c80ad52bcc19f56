// The desktop program as it starts from the menu: its icon comes with the binary.

#include <QIcon>
#include <QtTest>

#include "app/pictures.h"

using namespace tessaly::app;

class DesktopStartTest : public QObject {
    Q_OBJECT

private slots:
    void sphereIconHasEverySize();
};

void DesktopStartTest::sphereIconHasEverySize() {
    const QList<QSize> sizes = sphereIcon().availableSizes();
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    QCOMPARE(sphereIcon().pixmap(48).toImage().pixelColor(24, 24).alpha(), 255);
    QCOMPARE(sphereIcon().pixmap(48).toImage().pixelColor(0, 0).alpha(), 0);
}

QTEST_MAIN(DesktopStartTest)
#include "desktop_start_test.moc"
