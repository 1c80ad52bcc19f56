#pragma once
// What ends a program from outside while it runs: SIGINT, SIGTERM and SIGHUP on POSIX systems;
// Ctrl+C, Ctrl+Break and the closing of its console window on Windows.

namespace tessaly::platform {

// Calls `cleanUp` when such a request ends the program, then ends the program as the request
// would have: by the same signal, or with the exit code of Ctrl+C. A request that the program
// ignores from its start (a run under nohup, Ctrl+C turned off) stays ignored. `cleanUp` may
// call nothing but removeWhileStopping: on POSIX systems it runs inside a signal handler.
void callOnStopRequests(void (*cleanUp)());

// Removes the file `utf8Path` from inside `cleanUp`.
void removeWhileStopping(const char* utf8Path);

}  // namespace tessaly::platform
