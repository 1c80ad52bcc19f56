#include "app/window_description.h"

namespace tessaly::app {

WindowDescription describeWindow(WindowId id) {
    switch (id) {
        case WindowId::Spherecylinder:
            return spherecylinderWindow();
        case WindowId::Spherevertes:
            return spherevertesWindow();
        case WindowId::Cube:
            return cubeWindow();
        case WindowId::Cylinder:
            return cylinderWindow();
        case WindowId::Torus:
            return torusWindow();
    }
    return {};
}

ControlRow labelledBox(const QString& box, const QString& label, const std::string& text) {
    return {{.kind = ControlKind::Label, .name = box + QStringLiteral("Label"), .text = label},
            {.kind = ControlKind::TextBox,
             .name = box,
             .text = QString::fromStdString(text),
             .accessibleName = label}};
}

ControlSpec option(const QString& name, const QString& caption, bool selected) {
    return {.kind = ControlKind::OptionButton,
            .name = name,
            .text = caption,
            .accessibleName = caption,
            .selected = selected};
}

ControlSpec checkBox(const QString& name, const QString& caption, bool ticked) {
    return {.kind = ControlKind::CheckBox,
            .name = name,
            .text = caption,
            .accessibleName = caption,
            .selected = ticked};
}

MenuEntry menu(const QString& caption, const QString& name, std::vector<MenuEntry> items) {
    return {
        .caption = caption, .name = name, .action = MenuAction::Submenu, .items = std::move(items)};
}

MenuEntry item(const QString& caption, const QString& name, MenuAction action) {
    return {.caption = caption, .name = name, .action = action};
}

MenuEntry goTo(const QString& caption, const QString& name, WindowId target,
               NavigationOrder order) {
    return {.caption = caption,
            .name = name,
            .action = MenuAction::Navigate,
            .target = target,
            .order = order};
}

}  // namespace tessaly::app
