#pragma once
// The regional settings of a program that a test starts. On POSIX systems the environment gives
// them; on Windows they are the user's, which a test can only ask about: its rows run where they
// hold and are skipped elsewhere.

#include <string>
#include <vector>

#ifdef _WIN32
#include "regional/regional_settings.h"
#endif

namespace tessaly::testing {

enum class Decimal { Period, Comma };

#ifdef _WIN32
inline std::vector<std::string> environmentFor(Decimal) {
    return {};
}
inline bool runsWith(Decimal decimal) {
    return systemNumberSeparators().decimal == (decimal == Decimal::Comma ? "," : ".");
}
#else
inline std::vector<std::string> environmentFor(Decimal decimal) {
    return {decimal == Decimal::Comma ? "LC_ALL=de_DE.UTF-8" : "LC_ALL=C"};
}
inline bool runsWith(Decimal) {
    return true;
}
#endif

}  // namespace tessaly::testing
