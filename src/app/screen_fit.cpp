#include "app/screen_fit.h"

#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tessaly::app {
namespace {

// The window manager reports the frame only once the window is shown; until then allow for a
// title bar and thin borders.
QMargins frameAllowance(const QWidget& window) {
    if (const QWindow* handle = window.windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    const int border = 4;
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {border, border + title, border, border};
}

// The window's full size, with room for a scroll bar across the way it cannot fit, bounded by
// the room there is.
QSize wantedSize(const QWidget& window, QSize room) {
    QSize size = window.sizeHint();
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool tooTall = size.height() > room.height();
    if (size.width() > room.width()) size.rheight() += bar;
    if (tooTall) size.rwidth() += bar;
    return size.boundedTo(room);
}

}  // namespace

void fitOnScreen(QWidget& window) {
    // Settles the sizes of menu bar, content and status bar, and the minimum size, before the
    // window exists on the screen.
    window.ensurePolished();
    if (QLayout* layout = window.layout()) layout->activate();
    const QScreen* screen = window.screen();
    if (!screen) {
        window.adjustSize();
        return;
    }
    const QRect free = screen->availableGeometry();
    const QMargins frame = frameAllowance(window);
    const QRect room = free.marginsRemoved(frame);
    QRect placed({}, wantedSize(window, room.size()));
    placed.moveCenter(free.center());
    // A window as large as the room keeps its frame on the screen too.
    placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() + 1 - placed.height()));
    window.setGeometry(placed);
}

}  // namespace tessaly::app
