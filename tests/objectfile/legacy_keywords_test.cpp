#include "objectfile/legacy_keywords.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tessaly::objectfile {
namespace {

TEST(LegacyParserKeywords, FindsTheSecondKeywordPastTheFirstWhole) {
    const struct {
        std::string_view line;
        std::size_t second;
    } cases[] = {
        {"", std::string_view::npos},
        {"AddVertex,1,2,3", std::string_view::npos},
        {"AddVertex,1,2,3,AddVertex,4,5,6", 16},
        {"addvertex,1,2,3,ADDFACE,0,1,2", 16},
        {"SetTextureCoordinates,1,0,0", std::string_view::npos},  // "texture" is no keyword
        {"SetColor,1,Setcolor", 11},
        {"SetDecalTransparentColor,0,0,255", std::string_view::npos},
        {"LoadTexture,a.bmp,LoadLightmap", 18},
        {"AddVertex , .01 ,-4 , 0 ,; Vertex 0 ", std::string_view::npos},
        {"Rotate,1,0,0,90,Translate,1", 16},
        {"xx Ad", std::string_view::npos},
        {"AddFaceAddFace", 7},
        {"CreateMeshBuilder,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,Ro", std::string_view::npos},
        {"CreateMeshBuilder,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,Rotate", 48},
        {std::string_view("AddFace,0,Add\0Face", 18), 10},  // a NUL inside a keyword
        {"AddFace,0,Add\xE2\x80\x8D"
         "Face",
         10},
        {"AddFace,0,\xC3\xA9"
         "AddFace",
         12},
        // Passed over before a keyword found as it stands, it finds one sooner.
        {std::string_view("AddVertex,1,Add\0Face,AddFace", 28), 12},
        {std::string_view("AddVertex,1,AddFace,                              \0", 51), 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(secondKeywordPassingOver(c.line), c.second) << '"' << c.line << '"';
        EXPECT_EQ(secondKeywordPlainly(c.line), c.second) << '"' << c.line << '"';
    }
}

// Lines of keywords, their pieces in either case, numbers, blanks and the bytes the parser
// passes over, of every length around the sixteen bytes the fast search takes at once.
TEST(LegacyParserKeywords, TheFastSearchAgreesWithThePlainOneOnEveryLine) {
    static constexpr std::string_view kParts[] = {"AddVertex",
                                                  "addface",
                                                  "ADDF",
                                                  "Ad",
                                                  "a",
                                                  "SetColor",
                                                  "setc",
                                                  "SE",
                                                  "Translate",
                                                  "rotate",
                                                  "Ro",
                                                  "load",
                                                  "LoadTexture",
                                                  "LoadLightmap",
                                                  "gen",
                                                  "GenerateNormals",
                                                  "EnableCrossFading",
                                                  "en",
                                                  "CreateMeshBuilder",
                                                  "cr",
                                                  "1",
                                                  " .01 ",
                                                  ",",
                                                  " ",
                                                  "-4",
                                                  ";",
                                                  "\t",
                                                  "\xE2\x80\x8C",
                                                  "\xEF\xBB\xBF",
                                                  "\xC3\xA9",
                                                  "\xEF\xBF\xBD",
                                                  "e",
                                                  "t",
                                                  "x",
                                                  "@",
                                                  "`",
                                                  "{"};
    std::mt19937 random(21);
    constexpr int kLines = 60000;
    int withSecond = 0;
    for (int n = 0; n < kLines; ++n) {
        std::string line;
        const std::size_t parts = random() % 14;
        for (std::size_t p = 0; p < parts; ++p)
            line += kParts[random() % std::size(kParts)];
        if (random() % 16 == 0) line.insert(random() % (line.size() + 1), 1, '\0');
        const std::size_t want = secondKeywordPlainly(line);
        withSecond += want != std::string_view::npos;
        ASSERT_EQ(secondKeywordPassingOver(line), want) << '"' << line << '"';
    }
    EXPECT_GT(withSecond, kLines / 10);  // the lines hold second keywords often enough to tell
}

}  // namespace
}  // namespace tessaly::objectfile
