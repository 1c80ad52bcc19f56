#pragma once
// The program's pictures: the splash logo, drawn here, and the sphere windows' icon, which is the
// program's icon, rendered at build time from its one drawing.

#include <QIcon>
#include <QPixmap>

namespace tessaly::app {

QPixmap drawLogo(QSize size);
QIcon sphereIcon();

}  // namespace tessaly::app
