#pragma once
// Design measures: twips (1440 to the inch, 15 to a device-independent pixel) and the named
// fonts of the windows, which fall back to the nearest sans-serif font where they are missing.

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

#include "app/window_description.h"

namespace tessaly::app {

inline constexpr int kTwipsPerPixel = 15;

constexpr int pixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}
inline QSize pixels(QSize twips) {
    return {pixels(twips.width()), pixels(twips.height())};
}
inline QPoint pixels(QPoint twips) {
    return {pixels(twips.x()), pixels(twips.y())};
}

inline QFont designFont(const QString& family, double points, bool bold = false) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

inline QFont designFont(const FontSpec& font) {
    return designFont(font.family, font.points, font.bold);
}

}  // namespace tessaly::app
