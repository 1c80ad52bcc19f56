#include <cstring>

#include "platform/text.h"

namespace tessaly::platform {

std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(text);
}

std::string utf8FromPath(const std::filesystem::path& path) {
    return path.native();
}

std::string errorText(int error) {
    return std::strerror(error);
}

}  // namespace tessaly::platform
