#include "objectfile/command_table.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaly::objectfile {
namespace {

std::string inCase(std::string_view word, int which) {
    std::string out(word);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool upper = which == 1 || (which == 2 && i % 2 == 0);
        const char c = out[i];
        if (upper && c >= 'a' && c <= 'z') out[i] = char(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') out[i] = char(c - 'A' + 'a');
    }
    return out;
}

// Every name in any case finds its command in both parsers; a letter more, less or changed, a
// blank inside or a number-like start finds none.
TEST(CommandTable, NamesAreFoundInAnyCaseAndNearMissesAreNot) {
    const struct {
        std::string_view word;
        std::string_view current;  // the command's name, empty for a key that runs nothing
        std::string_view legacy;
    } cases[] = {
        {"AddVertex", "AddVertex", "AddVertex"},
        {"Vertex", "AddVertex", "AddVertex"},
        {"Face2", "AddFace2", "AddFace2"},
        {"SetDecalTransparentColor", "SetDecalTransparentColor", "SetDecalTransparentColor"},
        {"BlendingMode", "SetBlendMode", "SetBlendingMode"},
        {"SetTextureCoordinates", "SetTextureCoordinates", "SetTextureCoordinates"},
        {"EnableCrossFading", "", "EnableCrossfading"},
        {"GenerateNormals", "", "GenerateNormals"},
        {"MirrorAll", "MirrorAll", "MirrorAll"},
        {"Font", "-", "SetFont"},
    };
    for (const auto& c : cases) {
        for (int which = 0; which < 3; ++which) {
            const std::string word = inCase(c.word, which);
            const CurrentCommand current = currentCommand(word);
            if (c.current == "-") {
                EXPECT_FALSE(current.key) << word;
            } else {
                EXPECT_TRUE(current.key) << word;
                EXPECT_EQ(current.command ? current.command->name : "", c.current) << word;
            }
            const LegacyCommand legacy = legacyCommand(word, false);
            ASSERT_TRUE(legacy.command) << word;
            EXPECT_EQ(legacy.command->name, c.legacy) << word;
        }
        const std::string longer = std::string(c.word) + "s";
        const std::string shorter(c.word.substr(0, c.word.size() - 1));
        const std::string changed = "X" + std::string(c.word.substr(1));
        const std::string blank =
            std::string(c.word.substr(0, 2)) + " " + std::string(c.word.substr(2));
        for (const std::string& miss : {longer, changed, blank, "1" + shorter}) {
            EXPECT_FALSE(currentCommand(miss).key) << miss;
            EXPECT_FALSE(legacyCommand(miss, false).parsed) << miss;
        }
    }
    // Sections, and several names an enum parse takes together.
    EXPECT_TRUE(currentCommand("meshbuilder").startsBuilder);
    EXPECT_TRUE(currentCommand(" MeshBuilder ").startsBuilder);
    EXPECT_TRUE(currentCommand("Texture").section);
    EXPECT_FALSE(currentCommand("Texture").startsBuilder);
    // Face (3) and Color (5) together are 7, EmissiveColor's place.
    ASSERT_TRUE(currentCommand("Face, Color").command);
    EXPECT_EQ(currentCommand("Face, Color").command->name, "SetEmissiveColor");
}

}  // namespace
}  // namespace tessaly::objectfile
