#pragma once
// A Windows system error as the errno value that the C library gives for it, so that messages
// read as they do on other systems ("No such file or directory"); one without such a value,
// such as a file that another program holds open, is given negated, for errorText() to spell
// in the system's own words.

namespace tessaly::platform {

int errnoFromWindows(unsigned long windowsError);
// The same for GetLastError().
int lastError();

}  // namespace tessaly::platform
