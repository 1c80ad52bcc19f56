#pragma once
// The application as the window tests drive it: ending the program does nothing, so a test can
// press Exit, and failure warnings are collected instead of shown in a modal message box.

#include <QStringList>

#include "app/messages.h"
#include "app/shell.h"

namespace tessaly::app::testing {

struct QuietShell {
    QuietShell() {
        shell.setProgramEnd([] {});
        setFailureReporter([this](QWidget*, const QString& text) { failures << text; });
    }
    ~QuietShell() { setFailureReporter({}); }
    QuietShell(const QuietShell&) = delete;
    QuietShell& operator=(const QuietShell&) = delete;

    Shell shell;
    QStringList failures;
};

}  // namespace tessaly::app::testing
