// A large text read by the workers a piece at a time, or by two parsers beside each other,
// reports exactly what it reports read line by line on one thread: block comments, lines joined
// around them, rescued commands, line breaks of every kind and lines of a few bytes falling on and
// around the pieces' ends.

#include "objectfile/text_pieces.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "objectfile/object_reader.h"
#include "temp_dir.h"

namespace tessaly::objectfile {
namespace {

using testing::TempDir;
using testing::writeFile;

TEST(TextPieces, PiecesAreWholeLinesCoveringTheText) {
    struct Case {
        const char* name;
        std::string text;
    };
    std::string lines;
    for (int k = 0; k < 400; ++k)
        lines += "AddVertex," + std::to_string(k) + (k % 3 ? "\n" : "\r\n");
    const Case cases[] = {
        {"lines", lines},
        {"after a byte order mark", "\xEF\xBB\xBF" + lines},
        {"no LF at all", std::string(5000, 'x') + "\r" + std::string(5000, 'y')},
        {"a line longer than a piece", "a\n" + std::string(5000, 'z') + "\nb\nc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ObjectText text(c.text);
        const auto pieces = piecesOf(text, 1000);
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(pieces.front().begin, text.start());
        EXPECT_EQ(pieces.back().end, text.memory().size());
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].end, pieces[i + 1].begin);
            EXPECT_GE(pieces[i].end - pieces[i].begin, 1000u);
            EXPECT_EQ(text.memory()[pieces[i].end - 1], '\n');
        }
    }
}

std::string described(const ObjectReport& report) {
    std::ostringstream out;
    for (int p = 0; p < 2; ++p) {
        out << "parser " << p << " lost " << report.lostBy[p].value_or("-") << " builders "
            << report.counts[p].meshBuilders << " vertices " << report.counts[p].vertices
            << " faces " << report.counts[p].faces << " errors " << report.messageCounts[p].errors
            << " warnings " << report.messageCounts[p].warnings << " left out "
            << report.messageCounts[p].leftOut << "\n";
    }
    for (const Problem& problem : report.problems)
        out << int(problem.parser) << " " << problem.line << " " << int(problem.level) << " "
            << problem.losesObject << " " << problem.moreOnLine << " " << problem.message << "\n";
    return out.str();
}

// `block` again and again, a blank more each time, so that its lines fall at every offset
// from the pieces' ends, until the text is `size` long, by default just large enough to be read
// in pieces.
std::string repeated(std::string_view head, std::string_view block, std::string_view tail,
                     std::size_t size = kPiecesFrom + kPieceBytes / 2) {
    std::string text(head);
    for (std::size_t k = 0; text.size() < size; ++k) {
        text += block;
        text.append(k % 97, ' ');
        text += '\n';
    }
    text += tail;
    return text;
}

TEST(TextPieces, ALargeTextReadInPiecesReportsAsReadLineByLine) {
    std::string vertices;
    for (int k = 0; k < 3000; ++k)
        vertices += "AddVertex, " + std::to_string(k % 7) + ", 1, 2 ; vertex\n";
    std::string few;
    for (int k = 0; k < 1000; ++k)
        few += k % 10 == 0 ? "\r\n\n" : k % 3 ? "AddVertex\n" : "AddFace,0,1,2\n";
    const std::string faces = "AddFace,0,1,2\r\nAddFace,1,2,3\rAddFace,2,3,4\n";
    struct Case {
        const char* name;
        std::string text;
        Format format = Format::Csv;
        bool inPieces = true;  // else too small: the parsers read it beside each other
    };
    const std::string tricky = vertices + "/* a comment\nAddVertex,9,9,9\n*/AddVertex,1,1,1\n" +
                               faces +
                               "AddVertex,1,2,3,AddVertex,4,z,6\nAddVertex,1,2,3 addface,0,1,w\n"
                               "AddVertex,1,2,3 // note\nAddVertex,x,1,2\n";
    const std::string_view twoOnALine = "AddVertex,1,2,3 AddVertex,4,5,6\n";
    // Runs of plain lines the workers weigh whole, and what keeps one from being taken whole:
    // a face or coordinates naming a vertex still to come, a mesh builder begun anew or not at
    // all, a texture loaded before the vertices, a light map, a blank value, a dash for a minus,
    // the other format's name.
    const auto plainLines = [](const char* vertex, const char* coordinates, const char* face,
                               const char* other) {
        std::string lines;
        for (int k = 0; k < 40; ++k)
            lines += vertex + std::to_string(k) + ",1,2\n" + coordinates + std::to_string(k) +
                     ",0.5,1\n" + face + "0," + std::to_string(k / 2) + "," + std::to_string(k) +
                     "\n";
        return lines + other + "\n" + face + "0,1,41\n" + coordinates + "44,0,1\n" + lines;
    };
    const std::string plain =
        plainLines("AddVertex,", "SetTextureCoordinates,", "AddFace,", "Translate,0,0,0");
    const std::string hindered = "CreateMeshBuilder\n" + plain + "LoadTexture,a.bmp\n" + plain +
                                 "SetTextureCoordinates,1,,1\nAddVertex,\xE2\x80\x93"
                                 "1,2,3\n" +
                                 "Vertex,1,2,3\n" + plain;
    const Case cases[] = {
        {"block comments and rescued commands",
         repeated("CreateMeshBuilder\n", tricky, twoOnALine)},
        {"the same, too small for pieces",
         repeated("CreateMeshBuilder\n", tricky, twoOnALine, kPiecesFrom / 2), Format::Csv, false},
        {"a block comment over many pieces, never closed",
         repeated("CreateMeshBuilder\n", vertices + faces, "/* open\n", kPiecesFrom / 2) +
             repeated("", vertices + faces, "", kPiecesFrom / 2)},
        {"a block comment closed inside a line, past the middle",
         repeated("CreateMeshBuilder\n", vertices, "AddVertex,1 /* bad */ ,2\n", kPiecesFrom / 2) +
             repeated("", faces, "", kPiecesFrom / 2)},
        {"lines of a few bytes", repeated("CreateMeshBuilder\n", few, "")},
        {"runs of plain lines, some not to be taken whole",
         repeated("CreateMeshBuilder\n" + plain, hindered, "")},
        {"a vertex before any mesh builder",
         repeated("AddVertex,1,2,3 ; meshbuilder later\n", plain, "")},
        {"a light map", repeated("CreateMeshBuilder\nLoadLightMap,b.bmp\n", plain, "")},
        {"B3D", repeated("[MeshBuilder]\n", "Vertex 1,2,3\nFace 0,1,2\nColor 1 2\n/*\n*/", ""),
         Format::B3d},
        {"B3D runs",
         repeated(
             "",
             "[MeshBuilder]\n" + plainLines("Vertex ", "Coordinates ", "Face ", "Translate 0,0,0"),
             ""),
         Format::B3d},
    };
    TempDir textures;
    writeFile(textures.file("a.bmp"), "BM");
    writeFile(textures.file("b.bmp"), "BM");
    WorkPool none(0), workers(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(readsInPieces(ObjectText(c.text), &workers), c.inPieces);
        const auto read = [&](WorkPool& pool) {
            return described(readObjectText(
                c.text, textures.path(), {.keepMeshes = false, .pool = &pool, .format = c.format}));
        };
        EXPECT_EQ(read(workers), read(none));
    }
}

}  // namespace
}  // namespace tessaly::objectfile
