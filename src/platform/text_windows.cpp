#include <windows.h>

#include <cstring>

#include "platform/text.h"
#include "platform/wide_text.h"

namespace tessaly::platform {

std::wstring wideFromUtf8(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(std::size_t(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), int(wide.size()));
    return wide;
}

std::string utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::string utf8(std::size_t(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0,
                                                     nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), int(utf8.size()), nullptr,
                        nullptr);
    return utf8;
}

std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(wideFromUtf8(text));
}

std::string utf8FromPath(const std::filesystem::path& path) {
    return utf8FromWide(path.native());
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    const std::wstring wideA = wideFromUtf8(a);
    const std::wstring wideB = wideFromUtf8(b);
    return CompareStringOrdinal(wideA.c_str(), int(wideA.size()), wideB.c_str(), int(wideB.size()),
                                TRUE) == CSTR_EQUAL;
}

std::string errorText(int error) {
    if (error >= 0) return std::strerror(error);
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, DWORD(-error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = utf8FromWide(std::wstring_view(text, length));
    LocalFree(text);
    // The system's sentences end in a full stop and a line break; ours add their own.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == '.' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "system error " + std::to_string(-error) : message;
}

}  // namespace tessaly::platform
