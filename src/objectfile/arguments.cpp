#include "objectfile/arguments.h"

#include "objectfile/message_tokens.h"
#include "objectfile/simulator_number.h"

namespace tessaly::objectfile {

void Arguments::invalidValue(std::size_t i, std::string_view name) {
    build_.error(line(), "Invalid value " + quotedToken(text(i)) + " for " + std::string(name) +
                             " in " + std::string(command_));
}

int Arguments::integer(std::size_t i, std::string_view name, int fallback) {
    if (blank(i)) return fallback;
    if (const auto value = readSimulatorInt(statement_.args[i])) return *value;
    invalidValue(i, name);
    return fallback;
}

std::uint8_t Arguments::byte(std::size_t i, std::string_view name, std::uint8_t fallback) {
    if (blank(i)) return fallback;
    if (const auto value = readSimulatorByte(statement_.args[i])) return *value;
    invalidValue(i, name);
    return fallback;
}

}  // namespace tessaly::objectfile
