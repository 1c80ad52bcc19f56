#pragma once
// UTF-8 to and from the UTF-16 of the Windows API. A sequence that is not valid becomes U+FFFD
// rather than failing, so that a message can always be made.

#include <string>
#include <string_view>

namespace tessaly::platform {

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

}  // namespace tessaly::platform
