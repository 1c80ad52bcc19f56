#include "objectfile/line_tokens.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "objectfile/simulator_number.h"

namespace tessaly::objectfile {
namespace {

// The arguments as plainly cut at every comma, each trimmed when read, trailing blank ones
// dropped: what the split's noted bounds and its cursor must give.
struct PlainSplit {
    std::vector<std::string_view> fields;
    std::size_t count = 0;

    PlainSplit(std::string_view text, bool keepAllBlank) {
        for (std::size_t at = 0;;) {
            const std::size_t comma = text.find(',', at);
            fields.push_back(text.substr(at, comma == text.npos ? text.npos : comma - at));
            if (comma == text.npos) break;
            at = comma + 1;
        }
        count = fields.size();
        while (count > 0 && trimmed(fields[count - 1]).empty())
            --count;
        if (count == 0 && keepAllBlank) count = fields.size();
    }
};

// Lines made of commas, letters, ASCII and Unicode blanks and the bytes next to them, and cut
// or look-alike UTF-8 sequences, read back in order, backwards and at random: every argument as
// plain cutting gives it, pointing at the same bytes.
TEST(ArgumentList, GivesEachArgumentAsCutAtItsCommasAndTrimmed) {
    // ASCII first, the bytes around the blanks among them, then the others.
    static constexpr std::string_view kPieces[] = {"a",
                                                   "17",
                                                   ",",
                                                   ",",
                                                   " ",
                                                   "\t",
                                                   "\r",
                                                   "\x0B",
                                                   "\x08",
                                                   "\x0E",
                                                   "\x1F",
                                                   "!",
                                                   "-.5",
                                                   std::string_view("\0", 1),
                                                   "\xC2\xA0",
                                                   "\xC2\x85",
                                                   "\xC2",
                                                   "\xE3\x80\x80",
                                                   "\xE2\x80\x8B",
                                                   "\xE2\x80",
                                                   "\xE2\x80\x8A",
                                                   "\xE2\x81\x9F",
                                                   "\xE1\x9A\x80",
                                                   "\xC3\xA9",
                                                   "\xE2\x80\xAF"};
    constexpr std::size_t kAscii = 14;
    std::mt19937 random(21);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int pieces = static_cast<int>(random() % (round % 10 == 0 ? 120 : 14));
        const std::size_t kinds = round % 3 == 0 ? std::size(kPieces) : kAscii;
        for (int k = 0; k < pieces; ++k)
            text += kPieces[random() % kinds];
        // Bytes before the text, which a short text's split may read but must not take.
        std::string before;
        for (int k = static_cast<int>(random() % 6); k > 0; --k)
            before += kPieces[random() % std::size(kPieces)];
        const std::string whole = before + text;
        const std::string_view line = std::string_view(whole).substr(before.size());
        const bool keepAllBlank = round % 2 == 0;
        const PlainSplit plain(line, keepAllBlank);
        ArgumentList args;
        args.split(line, keepAllBlank, before.size());
        ASSERT_EQ(args.size(), plain.count) << text;
        const auto expectAt = [&](std::size_t i) {
            const std::string_view cut = trimmed(plain.fields[i]);
            ASSERT_EQ(args[i].data(), cut.data()) << text << " #" << i;
            ASSERT_EQ(args[i].size(), cut.size()) << text << " #" << i;
            ASSERT_EQ(args.untrimmed(i).data(), plain.fields[i].data()) << text << " #" << i;
            ASSERT_EQ(args.untrimmed(i).size(), plain.fields[i].size()) << text << " #" << i;
        };
        for (std::size_t i = 0; i < args.size(); ++i)
            expectAt(i);
        for (std::size_t i = args.size(); i-- > 0;)
            expectAt(i);
        for (int k = 0; k < 8 && args.size() > 0; ++k)
            expectAt(random() % args.size());
    }
}

// Lines of every length around the blocks that a line's end is searched in, ended by LF, CR or
// CR LF, the text ending with a break or without: each line as a plain split cuts it.
TEST(LineReader, SplitsLinesAsAPlainSplitDoes) {
    static constexpr std::string_view kBreaks[] = {"\n", "\r", "\r\n", "\n\r", "\r\r\n"};
    std::mt19937 random(21);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int k = static_cast<int>(random() % 8); k > 0; --k) {
            const std::size_t length = random() % 3 == 0 ? random() % 140 : random() % 20;
            for (std::size_t i = 0; i < length; ++i)
                text += static_cast<char>('a' + random() % 26);
            if (k > 1 || random() % 2) text += kBreaks[random() % std::size(kBreaks)];
        }
        std::vector<Line> plain;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\n' && text[i] != '\r') continue;
            plain.push_back(
                {int(plain.size()) + 1, std::string_view(text).substr(start, i - start), start});
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        if (start < text.size())
            plain.push_back({int(plain.size()) + 1, std::string_view(text).substr(start), start});
        const ObjectText object(text);
        LineReader reader(object);
        Line line;
        for (const Line& want : plain) {
            ASSERT_TRUE(reader.next(line)) << text;
            EXPECT_EQ(line.number, want.number) << text;
            EXPECT_EQ(line.offset, want.offset) << text;
            ASSERT_EQ(line.text, want.text) << text;
        }
        EXPECT_FALSE(reader.next(line)) << text;
    }
}

}  // namespace
}  // namespace tessaly::objectfile
