#include "app/surface_palette.h"

namespace tessaly::app {
namespace {

// About 5.8:1 on the orange, above the 4.5:1 that small text needs.
const QColor kDisabledText(96, 64, 32);

}  // namespace

QPalette surfacePalette(QPalette base) {
    base.setColor(QPalette::Window, kLightOrange);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        base.setColor(QPalette::Disabled, role, kDisabledText);
    return base;
}

}  // namespace tessaly::app
