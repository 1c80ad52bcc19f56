// SetColor, SetDecalTransparentColor, LoadTexture and SetTextureCoordinates.

#include "objectfile/arguments.h"
#include "objectfile/command_handlers.h"
#include "objectfile/line_tokens.h"
#include "objectfile/message_tokens.h"
#include "objectfile/simulator_number.h"

namespace tessaly::objectfile::commands {
namespace {

Rgba readColor(Arguments& args, bool withAlpha) {
    Rgba color{args.byte(0, "Red", 0), args.byte(1, "Green", 0), args.byte(2, "Blue", 0), 255};
    if (withAlpha) color.a = args.byte(3, "Alpha", 255);
    return color;
}

void setColorLine(ObjectBuild& build, const Statement& statement, bool all) {
    Arguments args(build, statement, all ? "SetColorAll" : "SetColor");
    // The legacy parser's SetColor adds materials that do not carry the light map over.
    if (!all) build.builder().lightMap = false;
    if (args.size() == 0) return;
    const Rgba color = readColor(args, true);
    if (all)
        build.setColorOfAll(color);
    else
        build.builder().mesh.color = color;
}

// A character no path may hold to the simulator: those of the system's list, and a NUL.
bool illegalInPath(std::string_view name) {
    return hasIllegalPathCharacter(name) || name.find('\0') != std::string_view::npos;
}

// The legacy parser's stand-ins for a day texture it cannot find: the original signal images
// ("signal3.bmp") from its own folder, and names with a folder prefix some routes added.
bool legacyTextureHack(ObjectBuild& build, std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        c = lowerAscii(c);
    for (std::size_t at = lower.find("signal"); at != std::string::npos;
         at = lower.find("signal", at + 1)) {
        std::size_t digits = at + 6;
        while (digits < lower.size() && digits - at - 6 < 2 && lower[digits] >= '0' &&
               lower[digits] <= '9')
            ++digits;
        if (digits > at + 6 && lower.compare(digits, 4, ".bmp") == 0) return true;
    }
    for (std::string_view prefix : {"swiss1/", "/u5/", "u5/"})
        if (lower.starts_with(prefix) && build.textures().find(name.substr(prefix.size())))
            return true;
    return false;
}

// Checks one texture name; returns whether it names a file that exists.
bool checkTexture(Arguments& args, std::string_view name, std::string_view which,
                  std::filesystem::path* resolved) {
    ObjectBuild& build = args.build();
    const ParserRules& rules = build.rules();
    const std::string quoted = std::string(which) + " " + quotedToken(name);
    if (illegalInPath(name)) {
        if (rules.illegalTextureNameLosesObject) {
            build.loseObject(
                args.line(),
                quoted + " has a character that makes the parser fail (: * ? \" < > |)");
        } else {
            build.error(args.line(), quoted + " contains illegal characters");
        }
        return false;
    }
    if (rules.illegalTextureNameLosesObject && endsInFolderName(name)) {
        build.loseObject(args.line(), quoted + " names a folder, which makes the parser fail");
        return false;
    }
    const auto found = build.textures().find(name);
    if (resolved) *resolved = found ? *found : build.textures().expected(name);
    if (found) return true;
    if (resolved && rules.parser == Parser::Legacy && legacyTextureHack(build, name)) return false;
    if (rules.parser == Parser::Current)
        build.error(args.line(), std::string(which) + " File " + shownToken(name) +
                                     " was not found in LoadTexture");
    else
        build.error(args.line(), quoted + " could not be found in LoadTexture");
    return false;
}

// The legacy parser's text colours: whole numbers as .NET reads them, no range checked.
void plainIntColor(Arguments& args) {
    static constexpr std::string_view kNames[] = {"R", "G", "B", "A"};
    for (std::size_t i = 0; i < 4; ++i)
        if (!args.blank(i) && !isNetInt(args.text(i)))
            args.build().error(args.line(), "Invalid argument " + std::string(kNames[i]) + " in " +
                                                std::string(args.command()));
}

}  // namespace

void setColor(ObjectBuild& b, const Statement& s) {
    setColorLine(b, s, false);
}
void setColorAll(ObjectBuild& b, const Statement& s) {
    setColorLine(b, s, true);
}

void setDecalTransparentColor(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "SetDecalTransparentColor");
    if (args.size() == 0) {
        if (build.rules().warnsMissingTransparentColor)
            build.warning(statement.line, "No color was specified in SetDecalTransparentColor");
        return;
    }
    // The current parser reads an alpha it then ignores.
    build.builder().mesh.transparentColor = readColor(args, build.isCurrent());
}

void loadTexture(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "LoadTexture");
    Builder& builder = build.builder();
    builder.textureLoaded = true;
    const bool current = build.isCurrent();
    if (args.blank(0)) {
        if (current) {
            build.warning(statement.line, "DaytimeTexture was empty in LoadTexture");
            if (!args.blank(1)) checkTexture(args, args.text(1), "NighttimeTexture", nullptr);
        } else {
            if (!args.blank(1))
                build.error(statement.line,
                            "DaytimeTexture is required to be specified in LoadTexture");
            builder.nightWithoutDay = false;
        }
        return;
    }
    // The current parser makes both paths before it looks for either file: a night name it
    // cannot make a path of fails first.
    if (current && !args.blank(1) &&
        (illegalInPath(args.text(1)) || endsInFolderName(args.text(1)))) {
        checkTexture(args, args.text(1), "NighttimeTexture", nullptr);
        return;
    }
    std::filesystem::path day;
    const bool found = checkTexture(args, args.text(0), "DaytimeTexture", &day);
    if (build.isLost()) return;
    builder.mesh.texture = day;
    builder.mesh.textureFound = found;
    const bool night =
        !args.blank(1) && checkTexture(args, args.text(1), "NighttimeTexture", nullptr);
    // The legacy parser fails at the end over a face whose material has a night texture but no
    // day texture.
    if (!current) builder.nightWithoutDay = night && !found && !illegalInPath(args.text(0));
}

void loadLightMap(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "LoadLightMap");
    const std::string_view name = args.text(0);
    if (build.isCurrent()) {
        if (!args.blank(0) && illegalInPath(name)) {
            build.loseObject(statement.line,
                             "LightMap " + quotedToken(name) +
                                 " has a character that makes the parser fail (: * ? \" < > |)");
            return;
        }
        // Its name is taken with the blanks around it, which no file's name has.
        const std::string_view raw = statement.args.untrimmed(0);
        if (args.blank(0) || raw != name || !build.textures().find(name))
            build.error(statement.line, "LightMap File " + shownToken(name) + " was not found");
        return;
    }
    if (args.blank(0)) return;
    if (illegalInPath(name))
        build.error(statement.line, "LightMap contains illegal characters in LoadLightMap");
    build.builder().lightMap = !illegalInPath(name);
}

void setEmissiveColor(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "SetEmissiveColor");
    if (args.size() > 0) readColor(args, true);
    // As with SetColor, the legacy parser's new materials lack the light map.
    build.builder().lightMap = false;
}

void setEmissiveColorAll(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "SetEmissiveColorAll");
    if (args.size() > 0) readColor(args, true);
}

void setTextColor(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "SetTextColor");
    if (build.isCurrent()) {
        if (args.size() > 0) readColor(args, true);
        return;
    }
    plainIntColor(args);
}

void setBackgroundColor(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "SetBackgroundColor");
    if (!build.isCurrent()) plainIntColor(args);
}

void setTextPadding(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "SetTextPadding");
    if (build.isCurrent()) {
        // Read from the second value on, an empty one a Warning.
        for (std::size_t i = 1; i < 3 && i < args.size(); ++i) {
            if (args.blank(i))
                build.warning(statement.line, "A value was empty in SetTextPadding");
            else
                args.checkNumber(i, i == 1 ? "X" : "Y");
        }
        return;
    }
    bool valid = args.size() == 2;
    for (std::size_t i = 0; i < 2 && i < args.size(); ++i)
        valid = valid && isNetDouble(args.text(i));
    if (!valid) build.warning(statement.line, "Invalid TextPadding");
}

void setText(ObjectBuild& build, const Statement& statement) {
    if (statement.args.size() == 0)
        build.loseObject(statement.line, "SetText without a text makes the parser fail");
}

void setFont(ObjectBuild& build, const Statement& statement) {
    if (statement.args.size() == 0) {
        build.loseObject(statement.line, "SetFont without a font makes the parser fail");
        return;
    }
    // Whether the font is there depends on the machine that runs the simulator; the game's
    // own check finds none of the names it is given on a machine without them.
    build.warning(statement.line,
                  "Font " + std::string(statement.args[0]) + " is not available here");
}

void disableShadowCasting(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "DisableShadowCasting");
    if (build.isCurrent()) {
        // The current parser fails without a value and reports every value as invalid.
        if (args.size() == 0)
            build.loseObject(statement.line,
                             "DisableShadowCasting without a value makes the parser fail");
        else
            build.error(statement.line, "Invalid value for DisableShadowCasting");
        return;
    }
    if (!args.blank(0) && !isNetBool(args.text(0)))
        build.error(statement.line, "Invalid argument Value in DisableShadowCasting");
}

void setTextureCoordinates(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "SetTextureCoordinates");
    const bool current = build.isCurrent();
    std::optional<int> index;
    if (current) {
        if (args.blank(0)) return;  // read as -1, which names no vertex
        index = readSimulatorInt(args.text(0));
        if (!index) {
            args.invalidValue(0, "VertexIndex");
            return;
        }
        if (*index == -1) return;
    } else {
        if (args.size() > 6 || (args.size() > 3 && !build.builder().lightMap))
            build.warning(statement.line,
                          "At most 3 arguments are expected in SetTextureCoordinates");
        index = args.integer(0, "VertexIndex", 0);
    }
    // Every value is read before the vertex is looked up.
    static constexpr std::string_view kNames[] = {"X", "Y", "LX", "LY"};
    double uv[2] = {};
    const std::size_t last = current && args.size() < 4 ? 2 : 4;
    for (std::size_t i = 0; i < last; ++i) {
        if (current && i + 1 < args.size() && args.blank(i + 1)) {
            build.warning(statement.line,
                          std::string(kNames[i]) + " was empty in SetTextureCoordinates");
            continue;
        }
        double value = 0;
        if (current) {
            value = args.number(i + 1, kNames[i], 0);
        } else {
            // A plain decimal reads in single precision too, and gives its value at once.
            const std::string_view text = args.text(i + 1);
            const std::optional<double> plain = plainDecimal(text);
            if (!plain && !args.blank(i + 1) && !readsAsSimulatorFloat(text)) {
                args.invalidValue(i + 1, kNames[i]);  // read in single precision, without a dash
                continue;
            }
            value = plain ? *plain : readSimulatorDouble(text).value_or(0);
        }
        if (i < 2) uv[i] = value;
    }
    const std::size_t vertices = build.builder().vertices;
    if (*index < -1 && current) {
        build.loseObject(statement.line, "the negative VertexIndex " + std::to_string(*index) +
                                             " in SetTextureCoordinates makes the parser fail");
        return;
    }
    if (*index < 0 || static_cast<std::size_t>(*index) >= vertices) {
        build.error(statement.line, "VertexIndex " + std::to_string(*index) +
                                        " does not reference an existing vertex in command "
                                        "SetTextureCoordinates");
        return;
    }
    if (!current && build.builder().lightMap) {
        // The legacy parser makes the vertex a light-mapped one from a plain one: a second time
        // it finds none and fails.
        std::vector<bool>& mapped = build.builder().lightMapped;
        const auto at = static_cast<std::size_t>(*index);
        if (mapped.size() <= at) mapped.resize(vertices, false);
        if (mapped[at]) {
            build.loseObject(statement.line, "a second SetTextureCoordinates of vertex " +
                                                 std::to_string(at) +
                                                 " with a light map makes the parser fail");
            return;
        }
        mapped[at] = true;
    }
    if (!build.keepsGeometry()) return;
    Vertex& vertex = build.builder().mesh.vertices[static_cast<std::size_t>(*index)];
    vertex.u = static_cast<float>(uv[0]);
    vertex.v = static_cast<float>(uv[1]);
}

void acceptSilently(ObjectBuild&, const Statement&) {}

}  // namespace tessaly::objectfile::commands
