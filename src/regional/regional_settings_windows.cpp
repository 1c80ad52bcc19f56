#include <windows.h>

#include <iterator>
#include <string>

#include "platform/wide_text.h"
#include "regional/regional_settings.h"

namespace tessaly {
namespace {

// One of the user's number settings (Region, Additional settings), or `fallback` without one.
std::string userSetting(LCTYPE setting, const char* fallback) {
    wchar_t text[LOCALE_NAME_MAX_LENGTH];
    const int length =
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, setting, text, int(std::size(text)));
    if (length <= 1) return fallback;  // the length counts the closing NUL
    return platform::utf8FromWide(std::wstring_view(text, std::size_t(length - 1)));
}

}  // namespace

NumberSeparators systemNumberSeparators() {
    return {userSetting(LOCALE_SDECIMAL, "."), userSetting(LOCALE_STHOUSAND, ",")};
}

}  // namespace tessaly
