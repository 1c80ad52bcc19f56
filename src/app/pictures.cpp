#include "app/pictures.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace tessaly::app {
namespace {

void drawSphere(QPainter& painter, const QRectF& box) {
    QRadialGradient shade(box.center() - QPointF(box.width() / 5, box.height() / 5),
                          box.width() / 1.4);
    shade.setColorAt(0, QColor(235, 245, 255));
    shade.setColorAt(0.5, QColor(60, 110, 220));
    shade.setColorAt(1, QColor(10, 30, 110));
    painter.setBrush(shade);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(box);
    // Slice lines: the sphere as a stack of cylinders.
    painter.setPen(QPen(QColor(255, 255, 255, 120), box.height() / 64));
    painter.setBrush(Qt::NoBrush);
    for (int k = 1; k < 6; ++k) {
        const double y = box.top() + box.height() * k / 6;
        const double half = std::sqrt(0.25 - std::pow(double(k) / 6 - 0.5, 2)) * box.width();
        painter.drawLine(QPointF(box.center().x() - half, y), QPointF(box.center().x() + half, y));
    }
}

}  // namespace

// A sphere above a length of track with a box beside it: the objects the program makes.
QPixmap drawLogo(QSize size) {
    QPixmap logo(size);
    logo.fill(QColor(255, 192, 128));
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    drawSphere(painter, QRectF(w * 0.12, h * 0.08, w * 0.76, w * 0.76));
    painter.setBrush(QColor(150, 90, 40));
    painter.setPen(Qt::NoPen);
    for (int sleeper = 0; sleeper < 5; ++sleeper) {
        const double y = h * 0.70 + sleeper * h * 0.055;
        const double inset = (4 - sleeper) * w * 0.04;
        painter.drawRect(QRectF(w * 0.05 + inset, y, w * 0.9 - 2 * inset, h * 0.025));
    }
    painter.setPen(QPen(QColor(70, 70, 80), w * 0.035));
    painter.drawLine(QPointF(w * 0.38, h * 0.68), QPointF(w * 0.22, h * 0.96));
    painter.drawLine(QPointF(w * 0.62, h * 0.68), QPointF(w * 0.78, h * 0.96));
    return logo;
}

// Every size that the build rendered into the resource.
QIcon sphereIcon() {
    QIcon icon;
    for (const QFileInfo& picture : QDir(QStringLiteral(":/icon")).entryInfoList(QDir::Files))
        icon.addFile(picture.filePath());
    return icon;
}

}  // namespace tessaly::app
