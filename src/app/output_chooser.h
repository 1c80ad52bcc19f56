#pragma once
// The "…" button beside a window's output name: a save dialog that starts in the working
// folder, where a relative name lands, and puts the chosen file into the box as the user
// would have typed it.

#include <QString>

class QLineEdit;

namespace tessaly::app {

// The path of `chosen` relative to `workingFolder` when it lies inside it, else absolute.
QString pathAsTyped(const QString& chosen, const QString& workingFolder);

// Opens the save dialog over the box's window without waiting for it; the chosen file
// replaces the box's text, a cancel leaves it.
void chooseOutputFile(QLineEdit& outname);

}  // namespace tessaly::app
