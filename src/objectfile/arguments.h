#pragma once
// A command's arguments read as numbers: a missing or blank argument takes the default without
// a message; one that does not read is an Error and takes `invalid`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "objectfile/object_build.h"
#include "objectfile/simulator_number.h"

namespace tessaly::objectfile {

class Arguments {
public:
    Arguments(ObjectBuild& build, const Statement& statement, std::string_view command)
        : build_(build), statement_(statement), command_(command) {}

    std::size_t size() const { return statement_.args.size(); }
    // The arguments come trimmed, so a blank one is empty.
    bool blank(std::size_t i) const { return i >= size() || statement_.args[i].empty(); }
    // Trimmed; empty when missing.
    std::string_view text(std::size_t i) const {
        return i < size() ? statement_.args[i] : std::string_view();
    }

    double number(std::size_t i, std::string_view name, double fallback) {
        return number(i, name, fallback, fallback);
    }
    // A number whose value is not needed: only the Error when it does not read.
    void checkNumber(std::size_t i, std::string_view name) {
        if (blank(i)) return;
        if (dashAfterBlank(i) || !readsAsSimulatorNumber(statement_.args[i])) invalidValue(i, name);
    }
    double number(std::size_t i, std::string_view name, double fallback, double invalid) {
        if (blank(i)) return fallback;
        if (const auto value = read(i)) return *value;
        invalidValue(i, name);
        return invalid;
    }
    int integer(std::size_t i, std::string_view name, int fallback);
    std::uint8_t byte(std::size_t i, std::string_view name, std::uint8_t fallback);
    // The number argument `i` reads as, without a message; nothing when blank or unreadable.
    std::optional<double> read(std::size_t i) const {
        if (blank(i) || dashAfterBlank(i)) return std::nullopt;
        return readSimulatorDouble(statement_.args[i]);
    }

    int line() const { return statement_.line; }
    std::string_view command() const { return command_; }
    ObjectBuild& build() { return build_; }
    // The Error for an argument that does not read: "Invalid value "x" for Name in Command".
    void invalidValue(std::size_t i, std::string_view name);

private:
    // The current parser looks for a dash typed for a minus before it takes out the blanks, in
    // an argument it has not trimmed: after a blank, a dash makes the number unreadable.
    bool dashAfterBlank(std::size_t i) const {
        return build_.isCurrent() && startsWithSimulatorDash(text(i)) &&
               !startsWithSimulatorDash(statement_.args.untrimmed(i));
    }

    ObjectBuild& build_;
    const Statement& statement_;
    std::string_view command_;
};

}  // namespace tessaly::objectfile
