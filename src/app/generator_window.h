#pragma once
// The frame that every generator window shares, built from the window's description: menus,
// the three switches, help On and Off, About, Exit, the Create menu's navigation and the
// Create button, which runs the window's generator and prints its progress on the surface.
// The window's values live in its WindowState, which outlives the window.

#include <QMainWindow>

#include "app/window_description.h"
#include "app/window_state.h"

class QLabel;

namespace tessaly::app {

class DrawingSurface;
class Shell;

class GeneratorWindow final : public QMainWindow, public WindowControls {
    Q_OBJECT
public:
    GeneratorWindow(WindowId id, WindowState& state, Shell& shell);

    WindowId id() const { return id_; }
    WindowState& state() const { return state_; }
    const WindowDescription& description() const { return description_; }
    // The progress text printed on the surface, line by line.
    const std::vector<std::string>& printedLines() const;

    std::string boxText(std::string_view box) const override;
    bool isTicked(std::string_view checkBox) const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void mapclickClicked();
    void colorclickClicked();
    void transparentClicked();
    void optionChosen(const QString& option);
    void helpOnChosen();
    void helpOffChosen();
    void aboutChosen();
    void exitChosen();
    void previewChosen();
    void createClicked();

private:
    void buildMenus();
    void addMenuEntries(QMenu& menu, const std::vector<MenuEntry>& entries);
    void addMenuItem(QMenu& menu, const MenuEntry& entry);
    void connectControls();
    void load();

    WindowId id_;
    WindowState& state_;
    Shell& shell_;
    WindowDescription description_;
    DrawingSurface* surface_ = nullptr;
    QLabel* help_ = nullptr;
};

}  // namespace tessaly::app
