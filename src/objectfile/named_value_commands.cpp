// SetBlendMode, SetWrapMode and EnableCrossfading: commands that take a value by its name. The
// current parser takes the exact name or a whole number and checks BlendMode only when a
// GlowHalfDistance follows; the legacy parser takes the name in any case.

#include <algorithm>
#include <initializer_list>

#include "objectfile/arguments.h"
#include "objectfile/command_handlers.h"
#include "objectfile/line_tokens.h"

namespace tessaly::objectfile::commands {
namespace {

struct NamedValue {
    std::string_view argument;
    std::initializer_list<std::string_view> current;  // as the current parser spells them
    std::initializer_list<std::string_view> legacy;   // lower case
};

const NamedValue kBlendMode{"BlendMode", {"Normal", "Additive"}, {"normal", "additive", "glow"}};
const NamedValue kGlowAttenuation{"GlowAttenuationMode",
                                  {"None", "DivisionExponent2", "DivisionExponent4"},
                                  {"divideexponent2", "divideexponent4"}};
const NamedValue kWrapMode{"WrapMode",
                           {"ClampClamp", "ClampRepeat", "RepeatClamp", "RepeatRepeat"},
                           {"clampclamp", "clamprepeat", "repeatclamp", "repeatrepeat"}};
const NamedValue kCrossfading{"Value", {}, {"true", "false"}};

// A whole number in the range of the value's type, which the current parser takes for a value.
bool isWholeInt(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    if (text.empty() || text.size() > 10) return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= (negative ? 2147483648LL : 2147483647LL);
}

bool names(const NamedValue& value, std::string_view text, const ParserRules& rules) {
    if (rules.namedValuesMatchCase) {
        return isWholeInt(text) ||
               std::find(value.current.begin(), value.current.end(), text) != value.current.end();
    }
    return std::any_of(value.legacy.begin(), value.legacy.end(), [&](std::string_view name) {
        return name.size() == text.size() && startsWithWord(text, name);
    });
}

// Checks argument `i` against `value` when the parser looks at it; false after an Error.
bool check(Arguments& args, std::size_t i, const NamedValue& value) {
    const ParserRules& rules = args.build().rules();
    // The current parser looks at any argument that is there, an empty one failing.
    if (i >= args.size() || (!rules.namedValuesMatchCase && args.blank(i))) return true;
    if (names(value, args.text(i), rules)) return true;
    args.invalidValue(i, value.argument);
    return false;
}

void blendModeLine(ObjectBuild& build, const Statement& statement, std::string_view command) {
    Arguments args(build, statement, command);
    const ParserRules& rules = build.rules();
    if (!rules.checksBlendModeOnlyWithGlow || args.size() >= 2) {
        // The current parser drops the whole command at a BlendMode it does not know.
        if (!check(args, 0, kBlendMode) && rules.checksBlendModeOnlyWithGlow) return;
    }
    if (rules.readsGlowHalfDistance) args.number(1, "GlowHalfDistance", 0);
    check(args, 2, kGlowAttenuation);
}

}  // namespace

void setBlendMode(ObjectBuild& build, const Statement& statement) {
    blendModeLine(build, statement, "SetBlendMode");
}

void setBlendingMode(ObjectBuild& build, const Statement& statement) {
    blendModeLine(build, statement, "SetBlendingMode");
}

void setWrapMode(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "SetWrapMode");
    check(args, 0, kWrapMode);
}

void enableCrossfading(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "EnableCrossfading");
    if (build.rules().checksCrossfadingValue) check(args, 0, kCrossfading);
}

}  // namespace tessaly::objectfile::commands
