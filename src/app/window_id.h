#pragma once
// The five generator windows, by the names the program and its tests use for them.

#include <QString>
#include <array>

namespace tessaly::app {

enum class WindowId { Spherecylinder, Spherevertes, Cube, Cylinder, Torus };

inline constexpr std::array kAllWindows{WindowId::Spherecylinder, WindowId::Spherevertes,
                                        WindowId::Cube, WindowId::Cylinder, WindowId::Torus};

inline QString windowName(WindowId id) {
    switch (id) {
        case WindowId::Spherecylinder:
            return QStringLiteral("Spherecylinder");
        case WindowId::Spherevertes:
            return QStringLiteral("Spherevertes");
        case WindowId::Cube:
            return QStringLiteral("Cube");
        case WindowId::Cylinder:
            return QStringLiteral("Cylinder");
        case WindowId::Torus:
            return QStringLiteral("Torus");
    }
    return {};
}

}  // namespace tessaly::app
