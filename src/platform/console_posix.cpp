#include "platform/console.h"

namespace tessaly::platform {

// The streams carry bytes as they are, and the terminal reads UTF-8 where the locale says so.
void prepareStandardStreams() {}

void restoreConsole() {}

int standardOutputError(int reported) {
    return reported;
}

}  // namespace tessaly::platform
