#include "objectfile/command_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "objectfile/command_handlers.h"
#include "objectfile/line_tokens.h"
#include "objectfile/simulator_number.h"

namespace tessaly::objectfile {
namespace {

using namespace commands;

// The handlers, with the legacy parser's argument limits.
constexpr CommandSpec kCreateMeshBuilder{"CreateMeshBuilder", 0, createMeshBuilder};
constexpr CommandSpec kAddVertex{"AddVertex", 6, addVertex};
constexpr CommandSpec kAddFace{"AddFace", -1, addFace};
constexpr CommandSpec kAddFace2{"AddFace2", -1, addFace2};
constexpr CommandSpec kSetColor{"SetColor", 4, setColor};
constexpr CommandSpec kSetColorAll{"SetColorAll", 4, setColorAll};
constexpr CommandSpec kSetEmissiveColor{"SetEmissiveColor", 4, setEmissiveColor};
constexpr CommandSpec kSetEmissiveColorAll{"SetEmissiveColorAll", 4, setEmissiveColorAll};
constexpr CommandSpec kCube{"Cube", 3, cube};
constexpr CommandSpec kCylinder{"Cylinder", 4, cylinder};
constexpr CommandSpec kTranslate{"Translate", 3, translate};
constexpr CommandSpec kTranslateAll{"TranslateAll", 3, translateAll};
constexpr CommandSpec kScale{"Scale", 3, scale};
constexpr CommandSpec kScaleAll{"ScaleAll", 3, scaleAll};
constexpr CommandSpec kRotate{"Rotate", 4, rotate};
constexpr CommandSpec kRotateAll{"RotateAll", 4, rotateAll};
constexpr CommandSpec kShear{"Shear", 7, shear};
constexpr CommandSpec kShearAll{"ShearAll", 7, shearAll};
constexpr CommandSpec kMirror{"Mirror", 6, mirror};
constexpr CommandSpec kMirrorAll{"MirrorAll", 6, mirrorAll};
constexpr CommandSpec kNothing{"GenerateNormals", -1, acceptSilently};
constexpr CommandSpec kLoadTexture{"LoadTexture", 2, loadTexture};
constexpr CommandSpec kTransparent{"SetDecalTransparentColor", 3, setDecalTransparentColor};
constexpr CommandSpec kCoordinates{"SetTextureCoordinates", -1, setTextureCoordinates};
constexpr CommandSpec kSetBlendMode{"SetBlendMode", 3, setBlendMode};
constexpr CommandSpec kSetBlendingMode{"SetBlendingMode", 3, setBlendingMode};
constexpr CommandSpec kSetWrapMode{"SetWrapMode", 3, setWrapMode};
constexpr CommandSpec kLoadLightMap{"LoadLightMap", -1, loadLightMap};
constexpr CommandSpec kCrossfading{"EnableCrossfading", 1, enableCrossfading};
constexpr CommandSpec kShadows{"DisableShadowCasting", 1, disableShadowCasting};
constexpr CommandSpec kSetText{"SetText", 2, setText};
constexpr CommandSpec kSetTextColor{"SetTextColor", 4, setTextColor};
constexpr CommandSpec kSetBackgroundColor{"SetBackgroundColor", 4, setBackgroundColor};
constexpr CommandSpec kSetTextPadding{"SetTextPadding", -1, setTextPadding};
constexpr CommandSpec kSetFont{"SetFont", 1, setFont};

// .NET's whitespace, as its enum and number parsing trims it: ASCII blanks, and in UTF-8 the
// no-break space and the other Unicode spaces.
std::string_view trimmedUnicode(std::string_view text) {
    return trimmedAnySpace(text);
}

// A whole number as an enum parse takes it: an optional sign and decimal digits, in the range
// of a 32-bit int.
std::optional<std::int64_t> enumNumber(std::string_view text) {
    // .NET's number parsing takes NULs at the end as the end.
    while (!text.empty() && text.back() == '\0')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return value;
}

bool startsAsNumber(std::string_view text) {
    return !text.empty() &&
           ((text[0] >= '0' && text[0] <= '9') || text[0] == '+' || text[0] == '-');
}

// The current parser's key names: their place in its list (the first at the lowest int), the
// handler, and whether the key adds vertices.
struct CurrentKey {
    std::string_view name;
    std::uint32_t place;
    const CommandSpec* command;
};

constexpr CurrentKey kCurrentKeys[] = {
    {"Vertex", 0, &kAddVertex},
    {"AddVertex", 0, &kAddVertex},
    {"VertexCoordinates", 1, nullptr},
    {"VertexNormal", 2, nullptr},
    {"Face", 3, &kAddFace},
    {"AddFace", 3, &kAddFace},
    {"Face2", 4, &kAddFace2},
    {"AddFace2", 4, &kAddFace2},
    {"Color", 5, &kSetColor},
    {"SetColor", 5, &kSetColor},
    {"ColorAll", 6, &kSetColorAll},
    {"SetColorAll", 6, &kSetColorAll},
    {"EmissiveColor", 7, &kSetEmissiveColor},
    {"SetEmissiveColor", 7, &kSetEmissiveColor},
    {"EmissiveColorAll", 8, &kSetEmissiveColorAll},
    {"SetEmissiveColorAll", 8, &kSetEmissiveColorAll},
    {"Coordinates", 9, &kCoordinates},
    {"SetTextureCoordinates", 9, &kCoordinates},
    {"LightMapCoordinates", 10, nullptr},
    {"Transparent", 11, &kTransparent},
    {"SetDecalTransparentColor", 11, &kTransparent},
    {"BlendMode", 12, &kSetBlendMode},
    {"BlendingMode", 12, &kSetBlendMode},
    {"SetBlendMode", 12, &kSetBlendMode},
    {"SetBlendingMode", 12, &kSetBlendMode},
    {"WrapMode", 13, &kSetWrapMode},
    {"SetWrapMode", 13, &kSetWrapMode},
    {"LightMap", 14, &kLoadLightMap},
    {"LoadLightMap", 14, &kLoadLightMap},
    {"Text", 15, nullptr},
    {"SetText", 15, nullptr},
    {"TextColor", 16, &kSetTextColor},
    {"SetTextColor", 16, &kSetTextColor},
    {"BackgroundColor", 17, nullptr},
    {"SetBackgroundColor", 17, nullptr},
    {"TextPadding", 18, &kSetTextPadding},
    {"SetTextPadding", 18, &kSetTextPadding},
    {"CrossFading", 19, nullptr},
    {"EnableCrossFading", 19, nullptr},
    {"DisableShadowCasting", 20, &kShadows},
    {"Load", 21, &kLoadTexture},
    {"LoadTexture", 21, &kLoadTexture},
    {"Cylinder", 22, &kCylinder},
    {"Cube", 23, &kCube},
    {"Translate", 24, &kTranslate},
    {"TranslateAll", 25, &kTranslateAll},
    {"Rotate", 26, &kRotate},
    {"RotateAll", 27, &kRotateAll},
    {"Scale", 28, &kScale},
    {"ScaleAll", 29, &kScaleAll},
    {"Shear", 30, &kShear},
    {"ShearAll", 31, &kShearAll},
    {"ShearDirection", 32, nullptr},
    {"ShearStress", 33, nullptr},
    {"Mirror", 34, &kMirror},
    {"MirrorAll", 35, &kMirrorAll},
    {"MirrorVertices", 36, nullptr},
    {"MirrorNormals", 37, nullptr},
    {"GenerateNormals", 38, nullptr},
};
constexpr std::uint32_t kCurrentKeyCount = 39;

struct CurrentSection {
    std::string_view name;
    std::uint32_t place;
};
constexpr CurrentSection kCurrentSections[] = {
    {"MeshBuilder", 0}, {"CreateMeshBuilder", 0}, {"Texture", 1}, {"LoadTexture", 1}};
constexpr std::uint32_t kCurrentSectionCount = 2;

// Lower-case names to entries by their length and first letter: the lookup runs for every line
// and for every field that could start a command, and most buckets hold one name or none.
template <class Entry>
class NameIndex {
public:
    template <std::size_t N>
    explicit NameIndex(const Entry (&entries)[N]) {
        for (const auto& entry : entries) {
            std::string key(entry.name);
            for (char& c : key)
                c = lowerAscii(c);
            buckets_[key.size()][key[0] - 'a'].push_back({std::move(key), &entry});
        }
    }

    const Entry* find(std::string_view name) const {
        if (name.empty() || name.size() >= kLongest) return nullptr;
        const char first = lowerAscii(name[0]);
        if (first < 'a' || first > 'z') return nullptr;
        for (const Named& named : buckets_[name.size()][first - 'a'])
            if (sameLetters(named.name, name)) return named.entry;
        return nullptr;
    }

private:
    static constexpr std::size_t kLongest = 33;
    // Whether `name`, in any case, is the lower-case `key` of the same length.
    static bool sameLetters(std::string_view key, std::string_view name) {
        for (std::size_t i = 1; i < key.size(); ++i)
            if (lowerAscii(name[i]) != key[i]) return false;
        return true;
    }
    struct Named {
        std::string name;
        const Entry* entry;
    };
    std::array<std::array<std::vector<Named>, 26>, kLongest> buckets_;
};

// A letter, then letters and digits: a name an enum parse takes as it is, with nothing to trim,
// no number and no list of names.
bool isPlainName(std::string_view word) {
    if (word.empty()) return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(word[0])) return false;
    for (char c : word)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// Both lists start at the lowest int: a name's value is that bit with its place.
constexpr std::uint32_t kNamed = 0x80000000u;

// An enum parse as .NET does it, in any case: a whole number, or names, several joined by
// commas giving their bits together. The value, or nothing.
template <class Entry>
std::optional<std::uint32_t> parseEnum(std::string_view text, const NameIndex<Entry>& entries) {
    text = trimmedUnicode(text);
    // A number only as the whole text; names may be several, joined by commas.
    if (startsAsNumber(text)) {
        const auto number = enumNumber(text);
        if (!number) return std::nullopt;
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(*number));
    }
    std::uint32_t value = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view part = trimmedUnicode(text.substr(0, comma));
        const Entry* found = entries.find(part);
        if (!found) return std::nullopt;
        value |= kNamed | found->place;
        if (comma == std::string_view::npos) return value;
        text.remove_prefix(comma + 1);
    }
}

// The legacy parser's list of names: CSV names from 100, those both formats share from 200.
struct LegacyName {
    int value;
    std::string_view name;
    const CommandSpec* command;
    std::string_view instead;  // the other format's name, when this one draws a Warning there
};

constexpr LegacyName kLegacyNames[] = {
    {1, "MeshBuilder", &kCreateMeshBuilder, "CreateMeshBuilder"},
    {2, "Vertex", &kAddVertex, "AddVertex"},
    {3, "Face", &kAddFace, "AddFace"},
    {4, "Face2", &kAddFace2, "AddFace2"},
    {5, "Texture", &kNothing, "GenerateNormals"},
    {6, "Color", &kSetColor, "SetColor"},
    {7, "ColorAll", &kSetColorAll, "SetColorAll"},
    {8, "EmissiveColor", &kSetEmissiveColor, "SetEmissiveColor"},
    {9, "EmissiveColorAll", &kSetEmissiveColorAll, "SetEmissiveColorAll"},
    {10, "Transparent", &kTransparent, "SetDecalTransparentColor"},
    {11, "BlendingMode", &kSetBlendingMode, ""},
    {12, "BlendMode", &kSetBlendMode, "SetBlendMode"},
    {13, "WrapMode", &kSetWrapMode, "SetWrapMode"},
    {14, "Load", &kLoadTexture, "LoadTexture"},
    {15, "LightMap", &kLoadLightMap, ""},
    {16, "Text", &kSetText, "SetText"},
    {17, "TextColor", &kSetTextColor, "SetTextColor"},
    {18, "BackgroundColor", &kSetBackgroundColor, "SetBackgroundColor"},
    {19, "TextPadding", &kSetTextPadding, "SetTextPadding"},
    {20, "Font", &kSetFont, "SetFont"},
    {21, "Coordinates", &kCoordinates, "SetTextureCoordinates"},
    {22, "CrossFading", &kCrossfading, ""},
    {23, "DisableShadowCasting", &kShadows, ""},
    {100, "CreateMeshBuilder", &kCreateMeshBuilder, "[MeshBuilder]"},
    {101, "AddVertex", &kAddVertex, "Vertex"},
    {102, "AddFace", &kAddFace, "Face"},
    {103, "AddFace2", &kAddFace2, "Face2"},
    {104, "SetColor", &kSetColor, "Color"},
    {105, "SetColorAll", &kSetColorAll, "ColorAll"},
    {106, "SetEmissiveColor", &kSetEmissiveColor, "EmissiveColor"},
    {107, "SetEmissiveColorAll", &kSetEmissiveColorAll, "EmissiveColorAll"},
    {108, "SetDecalTransparentColor", &kTransparent, "Transparent"},
    {109, "SetBlendingMode", &kSetBlendingMode, "BlendMode"},
    {110, "SetBlendMode", &kSetBlendMode, "BlendMode"},
    {111, "SetWrapMode", &kSetWrapMode, "WrapMode"},
    {112, "LoadTexture", &kLoadTexture, "Load"},
    {113, "LoadLightMap", &kLoadLightMap, ""},
    {114, "SetText", &kSetText, "Text"},
    {115, "SetTextColor", &kSetTextColor, "TextColor"},
    {116, "SetBackgroundColor", &kSetBackgroundColor, "BackgroundColor"},
    {117, "SetTextPadding", &kSetTextPadding, "TextPadding"},
    {118, "SetFont", &kSetFont, "Font"},
    {119, "SetTextureCoordinates", &kCoordinates, "Coordinates"},
    {120, "EnableCrossFading", &kCrossfading, ""},
    {200, "Cube", &kCube, ""},
    {201, "Cylinder", &kCylinder, ""},
    {202, "Translate", &kTranslate, ""},
    {203, "TranslateAll", &kTranslateAll, ""},
    {204, "Scale", &kScale, ""},
    {205, "ScaleAll", &kScaleAll, ""},
    {206, "Rotate", &kRotate, ""},
    {207, "RotateAll", &kRotateAll, ""},
    {208, "Shear", &kShear, ""},
    {209, "ShearAll", &kShearAll, ""},
    {210, "Mirror", &kMirror, ""},
    {211, "MirrorAll", &kMirrorAll, ""},
    {300, "GenerateNormals", &kNothing, "[Texture]"},
};

// The B3D and shared names, which a B3D line may hold without a blank before its arguments.
bool isB3dPlace(int value) {
    return value < 100 || value >= 200;
}

}  // namespace

CurrentCommand currentCommand(std::string_view word) {
    static const NameIndex<CurrentSection> sections(kCurrentSections);
    static const NameIndex<CurrentKey> keys(kCurrentKeys);
    static const auto byPlace = [] {
        std::array<const CurrentKey*, kCurrentKeyCount> places{};
        for (const auto& k : kCurrentKeys)
            if (!places[k.place]) places[k.place] = &k;
        return places;
    }();
    std::optional<std::uint32_t> section, key;
    if (isPlainName(word)) {
        // One name, the usual case: its place in each list, if it has one.
        if (const CurrentSection* s = sections.find(word)) section = kNamed | s->place;
        if (const CurrentKey* k = keys.find(word)) key = kNamed | k->place;
    } else {
        section = parseEnum(word, sections);
        key = parseEnum(word, keys);
    }
    CurrentCommand found;
    if (section) {
        found.section = true;
        found.startsBuilder = *section == kNamed;
        (void)kCurrentSectionCount;
    }
    if (key) {
        found.key = true;
        if ((*key & kNamed) && (*key & ~kNamed) < kCurrentKeyCount) {
            const std::uint32_t place = *key & ~kNamed;
            found.command = byPlace[place]->command;
            found.makesVertices = place == 0 || place == 22 || place == 23;
        }
    }
    return found;
}

bool isCommandName(std::string_view name) {
    // Most fields are numbers, which the rescue passes over first.
    if (readsAsNetDouble(name)) return false;
    const CurrentCommand found = currentCommand(name);
    return found.section || found.key;
}

LegacyCommand legacyCommand(std::string_view word, bool b3d) {
    LegacyCommand found;
    word = trimmedUnicode(word);
    const LegacyName* entry = nullptr;
    if (startsAsNumber(word)) {
        const auto number = enumNumber(word);
        if (!number) return found;
        found.parsed = true;
        found.value = static_cast<int>(*number);
        for (const auto& e : kLegacyNames)
            if (e.value == found.value) entry = &e;
    } else {
        static const NameIndex<LegacyName> names(kLegacyNames);
        entry = names.find(word);
        if (!entry) return found;
        found.parsed = true;
        found.value = entry->value;
    }
    if (!entry) return found;
    found.command = entry->command;
    const bool csvName = entry->value >= 100 && entry->value < 200;
    const bool otherFormat = b3d ? csvName || entry->value == 300 : entry->value < 100;
    if (otherFormat && !entry->instead.empty()) {
        found.insteadOf = entry->instead;
        found.asTyped = entry->value == 1   ? "[MeshBuilder]"
                        : entry->value == 5 ? "[Texture]"
                                            : entry->name;
    }
    return found;
}

bool legacyIsB3dCommand(const LegacyCommand& command) {
    return command.parsed && isB3dPlace(command.value);
}

}  // namespace tessaly::objectfile
