#pragma once
// Standard output and error as a command-line program needs them.

#include <string>
#include <vector>

namespace tessaly::platform {

// Makes standard output and error carry the program's bytes unchanged: an object file's CR LF
// as written, and UTF-8 text that a Windows console shows as such. Call once at start.
void prepareStandardStreams();

// Why standard output could not be written, given the errno that the C library left (0 when
// it kept none). On Windows the system is asked again: the C library calls a pipe without a
// reader "Invalid argument", or forgets the reason once its buffer went.
int standardOutputError(int reported);

// Gives a Windows console back the code page it had before prepareStandardStreams(); also done
// when the program ends.
void restoreConsole();

#ifdef _WIN32
// The arguments of wmain, which Windows passes in UTF-16, as UTF-8; the program's name left out.
std::vector<std::string> utf8Arguments(int argc, wchar_t** argv);
#endif

}  // namespace tessaly::platform
