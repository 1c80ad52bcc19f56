#include "objectfile/arguments.h"

#include "objectfile/message_tokens.h"
#include "objectfile/simulator_number.h"

namespace tessaly::objectfile {

void Arguments::invalidValue(std::size_t i, std::string_view name) {
    build_.error(line(), "Invalid value " + quotedToken(text(i)) + " for " + std::string(name) +
                             " in " + std::string(command_));
}

// The current parser looks for a dash typed for a minus before it takes out the blanks, in an
// argument it has not trimmed: after a blank, a dash makes the number unreadable.
bool Arguments::dashAfterBlank(std::size_t i) const {
    return build_.isCurrent() && startsWithSimulatorDash(text(i)) &&
           !startsWithSimulatorDash(statement_.args.untrimmed(i));
}

std::optional<double> Arguments::read(std::size_t i) const {
    if (blank(i) || dashAfterBlank(i)) return std::nullopt;
    return readSimulatorDouble(statement_.args[i]);
}

void Arguments::checkNumber(std::size_t i, std::string_view name) {
    if (blank(i)) return;
    if (dashAfterBlank(i) || !readsAsSimulatorNumber(statement_.args[i])) invalidValue(i, name);
}

double Arguments::number(std::size_t i, std::string_view name, double fallback) {
    return number(i, name, fallback, fallback);
}

double Arguments::number(std::size_t i, std::string_view name, double fallback, double invalid) {
    if (blank(i)) return fallback;
    if (const auto value = read(i)) return *value;
    invalidValue(i, name);
    return invalid;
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
