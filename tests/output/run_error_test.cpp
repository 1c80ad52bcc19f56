#include "output/run_error.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(QuotedBoxText, KeepsSixtyCharactersAndNeverCutsOne) {
    const std::string sixty(60, 'a');
    const std::string e = "\u00e9";         // two bytes
    const std::string clef = "\U0001D11E";  // four bytes
    std::string sixtyWide;
    for (int i = 0; i < 30; ++i)
        sixtyWide += e + clef;
    const struct {
        std::string text;
        std::string quoted;
    } rows[] = {
        {"", "\"\""},
        {"abc", "\"abc\""},
        {sixty, "\"" + sixty + "\""},
        {sixty + "b", "\"" + sixty + "\u2026\""},
        {sixtyWide, "\"" + sixtyWide + "\""},
        {sixtyWide + e, "\"" + sixtyWide + "\u2026\""},
        {std::string(59, 'a') + clef + "xyz", "\"" + std::string(59, 'a') + clef + "\u2026\""},
        // Stray continuation bytes belong to the character before them.
        {std::string(60, 'a') + "\x80\x80", "\"" + std::string(60, 'a') + "\x80\x80\""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(quotedBoxText(row.text), row.quoted) << row.text;
}

}  // namespace
}  // namespace tessaly
