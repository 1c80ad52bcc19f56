#pragma once
// The program's name and version, and the message boxes of the generator windows: About, and
// the warning of a failed run, which goes through a replaceable reporter so that tests can
// see it without a modal box.

#include <QString>
#include <functional>

class QWidget;

namespace tessaly::app {

inline constexpr auto kProductTitle = "Tessaly";

// The program's version: its three numbers in plain digits, joined by periods.
QString versionText();

void showAbout(QWidget* parent);

using FailureReporter = std::function<void(QWidget* window, const QString& text)>;

// Shows a warning box over `window` unless a reporter was set.
void reportFailure(QWidget* window, const QString& text);
// An empty reporter brings back the warning box.
void setFailureReporter(FailureReporter reporter);

}  // namespace tessaly::app
