#pragma once
// A Windows system error as the errno value that the C library gives for it, so that messages
// read as they do on other systems ("No such file or directory"); one without such a value is
// given negated, for errorText() to spell.

namespace tessaly::platform {

int errnoFromWindows(unsigned long windowsError);
// The same for GetLastError().
int lastError();

}  // namespace tessaly::platform
