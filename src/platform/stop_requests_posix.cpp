#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "platform/stop_requests.h"

namespace tessaly::platform {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<void (*)()> cleanUpOnStop{nullptr};

// Only async-signal-safe calls: those of cleanUp, signal and raise.
extern "C" void cleanUpAndStop(int signalNumber) {
    const int savedErrno = errno;
    if (auto cleanUp = cleanUpOnStop.load()) cleanUp();
    errno = savedErrno;
    // The signal stays blocked until the handler returns; then its default action ends us.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

}  // namespace

void callOnStopRequests(void (*cleanUp)()) {
    cleanUpOnStop.store(cleanUp);
    struct sigaction action {};
    action.sa_handler = cleanUpAndStop;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kStopSignals)
        sigaddset(&action.sa_mask, signalNumber);
    for (int signalNumber : kStopSignals) {
        struct sigaction before {};
        if (sigaction(signalNumber, nullptr, &before) != 0) continue;
        if (before.sa_handler == SIG_IGN) continue;
        sigaction(signalNumber, &action, nullptr);
    }
}

void removeWhileStopping(const char* utf8Path) {
    unlink(utf8Path);
}

}  // namespace tessaly::platform
