#include "objectfile/command_table.h"

#include <algorithm>
#include <array>
#include <string>

#include "objectfile/command_handlers.h"

namespace tessaly::objectfile {
namespace {

using namespace commands;

// The legacy parser's argument limits are the ones it is known to check; -1 elsewhere.
constexpr CommandSpec kCommands[] = {
    {"CreateMeshBuilder", "MeshBuilder", 0, createMeshBuilder},
    {"AddVertex", "Vertex", 6, addVertex},
    {"AddFace", "Face", -1, addFace},
    {"AddFace2", "Face2", -1, addFace2},
    {"", "Texture", -1, acceptSilently},  // a B3D section with nothing to do in a CSV file
    {"SetColor", "Color", 4, setColor},
    {"SetColorAll", "ColorAll", -1, setColorAll},
    {"SetEmissiveColor", "EmissiveColor", -1, acceptSilently},
    {"SetEmissiveColorAll", "EmissiveColorAll", -1, acceptSilently},
    {"Cube", "", 3, cube},
    {"Cylinder", "", 4, cylinder},
    {"Translate", "", 3, translate},
    {"TranslateAll", "", -1, translateAll},
    {"Scale", "", -1, scale},
    {"ScaleAll", "", -1, scaleAll},
    {"Rotate", "", 4, rotate},
    {"RotateAll", "", -1, rotateAll},
    {"Shear", "", -1, shear},
    {"ShearAll", "", -1, shearAll},
    {"Mirror", "", -1, mirror},
    {"MirrorAll", "", -1, mirrorAll},
    {"GenerateNormals", "", -1, acceptSilently},
    {"LoadTexture", "Load", 2, loadTexture},
    {"SetDecalTransparentColor", "Transparent", 3, setDecalTransparentColor},
    {"SetTextureCoordinates", "Coordinates", 3, setTextureCoordinates},
    {"SetBlendMode", "BlendMode", -1, setBlendMode},
    {"SetBlendingMode", "BlendingMode", -1, setBlendingMode},
    {"SetWrapMode", "WrapMode", -1, setWrapMode},
    {"LoadLightMap", "LightMap", -1, acceptSilently},
    {"EnableCrossfading", "Crossfading", -1, enableCrossfading},
    {"SetText", "Text", -1, acceptSilently},
    {"SetTextColor", "TextColor", -1, acceptSilently},
    {"SetBackgroundColor", "BackgroundColor", -1, acceptSilently},
    {"SetTextPadding", "TextPadding", -1, acceptSilently},
    {"SetFont", "Font", -1, acceptSilently},
};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Lower-case names to commands, in a small open-addressed table: the lookup runs for every
// line and for every field that could start a command.
class NameIndex {
public:
    explicit NameIndex(std::string_view CommandSpec::*field) {
        for (const auto& command : kCommands) {
            std::string key(command.*field);
            for (char& c : key)
                c = lower(c);
            if (key.empty()) continue;
            std::size_t slot = hashOf(key);
            while (slots_[slot].command)
                slot = (slot + 1) % kSlots;
            slots_[slot] = {std::move(key), &command};
        }
    }

    const CommandSpec* find(std::string_view name) const {
        if (name.empty() || name.size() > 32) return nullptr;
        char key[32];
        for (std::size_t i = 0; i < name.size(); ++i)
            key[i] = lower(name[i]);
        const std::string_view lowered(key, name.size());
        for (std::size_t slot = hashOf(lowered); slots_[slot].command; slot = (slot + 1) % kSlots)
            if (slots_[slot].name == lowered) return slots_[slot].command;
        return nullptr;
    }

private:
    static constexpr std::size_t kSlots = 128;
    static std::size_t hashOf(std::string_view key) {
        const auto at = [&](std::size_t i) { return static_cast<unsigned char>(key[i]); };
        return (key.size() * 31 + at(0) * 7 + at(key.size() - 1) * 3 + at(key.size() / 2)) % kSlots;
    }
    struct Slot {
        std::string name;
        const CommandSpec* command = nullptr;
    };
    std::array<Slot, kSlots> slots_;
};

}  // namespace

const CommandSpec* findCommand(std::string_view name) {
    static const NameIndex index(&CommandSpec::name);
    return index.find(name);
}

const CommandSpec* findB3dCommand(std::string_view name) {
    static const NameIndex index(&CommandSpec::b3dName);
    return index.find(name);
}

const CommandSpec* commandByLegacyNumber(int number) {
    // 1 [MeshBuilder], 2 Vertex, 3 Face, 4 Face2, 5 Texture, 6 Color, 7 ColorAll, 8 EmissiveColor.
    if (number < 1 || number > 8) return nullptr;
    return &kCommands[number - 1];
}

bool isCommandName(std::string_view name) {
    // Most fields are numbers: no command starts with anything but a letter.
    if (name.empty() || lower(name[0]) < 'a' || lower(name[0]) > 'z') return false;
    return findCommand(name) != nullptr;
}

}  // namespace tessaly::objectfile
