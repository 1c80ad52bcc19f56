#pragma once
// A command's arguments read as numbers: a missing or blank argument takes the default without
// a message; one that does not read is an Error and takes `invalid`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "objectfile/object_build.h"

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

    double number(std::size_t i, std::string_view name, double fallback);
    // A number whose value is not needed: only the Error when it does not read.
    void checkNumber(std::size_t i, std::string_view name);
    double number(std::size_t i, std::string_view name, double fallback, double invalid);
    int integer(std::size_t i, std::string_view name, int fallback);
    std::uint8_t byte(std::size_t i, std::string_view name, std::uint8_t fallback);
    // The number argument `i` reads as, without a message; nothing when blank or unreadable.
    std::optional<double> read(std::size_t i) const;

    int line() const { return statement_.line; }
    std::string_view command() const { return command_; }
    ObjectBuild& build() { return build_; }
    // The Error for an argument that does not read: "Invalid value "x" for Name in Command".
    void invalidValue(std::size_t i, std::string_view name);

private:
    bool dashAfterBlank(std::size_t i) const;

    ObjectBuild& build_;
    const Statement& statement_;
    std::string_view command_;
};

}  // namespace tessaly::objectfile
