#include <gtest/gtest.h>

#include <cmath>

#include "output/lenient_number.h"
#include "output/locale_number.h"

namespace tessaly {
namespace {

TEST(LenientNumber, ReadsWhatStartsTheText) {
    const struct {
        const char* text;
        double value;
    } rows[] = {
        {"4", 4},         {" 4 ", 4},     {"1 2 3", 123},   {"\t-\n2.5", -2.5}, {"+7", 7},
        {".5", 0.5},      {"-.5", -0.5},  {"1.2.3", 1.2},   {"1e3", 1000},      {"1D3", 1000},
        {"2.5E-1", 0.25}, {"1E", 1},      {"1E+", 1},       {"3 E 2", 300},     {"12abc", 12},
        {"abc", 0},       {"", 0},        {"-", 0},         {"--5", 0},         {"1,5", 1},
        {"&HFF", 255},    {"&hff", 255},  {"&HFFFF", -1},   {"&H10000", 65536}, {"&HFFFFFFFF", -1},
        {"&O17", 15},     {"&o 1 7", 15}, {"&H", 0},        {"&12", 0},         {"&HFFx", 255},
        {"1e-400", 0},    {"\r5", 0},     {"0004.50", 4.5},
    };
    for (const auto& row : rows)
        EXPECT_EQ(lenientNumber(row.text), row.value) << row.text;
}

TEST(LenientNumber, OverflowGivesAnInfinityForTheCallerToRefuse) {
    EXPECT_TRUE(std::isinf(lenientNumber("1E400")));
    EXPECT_TRUE(std::isinf(lenientNumber("-1E400")));
    EXPECT_LT(lenientNumber("-1E400"), 0);
    EXPECT_TRUE(std::isinf(lenientNumber(std::string(400, '9'))));
    EXPECT_TRUE(std::isinf(lenientNumber("&H1FFFFFFFF")));
}

TEST(LocaleNumber, FollowsTheGivenSeparators) {
    const NumberSeparators c{".", ","};
    const NumberSeparators comma{",", "."};
    const struct {
        const char* text;
        const NumberSeparators& separators;
        std::optional<double> value;
    } rows[] = {
        {"1.5", c, 1.5},
        {"1,5", comma, 1.5},
        {"1,5", c, std::nullopt},
        {"1.5", comma, std::nullopt},
        {"-2.25", c, -2.25},
        {"+3", c, 3},
        {" 4 ", c, 4},
        {"1,000.5", c, 1000.5},
        {"1.000,5", comma, 1000.5},
        {"12,345,678", c, 12345678},
        {"1,00", c, std::nullopt},
        {"1000,000", c, std::nullopt},
        {",5", c, std::nullopt},
        {".5", c, 0.5},
        {"5.", c, 5},
        {"1e3", c, 1000},
        {"1,5E-1", comma, 0.15},
        {"1e", c, std::nullopt},
        {"", c, std::nullopt},
        {" ", c, std::nullopt},
        {"abc", c, std::nullopt},
        {"12abc", c, std::nullopt},
        {"-", c, std::nullopt},
        {".", c, std::nullopt},
        {"1 2", c, std::nullopt},
        {"1E400", c, HUGE_VAL},
        {"-1,000E400", c, -HUGE_VAL},
        {"&HFF", c, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(localeNumber(row.text, row.separators), row.value)
            << row.text << " with decimal " << row.separators.decimal;
}

TEST(LocaleNumber, TakesSeparatorsOfMoreThanOneByte) {
    const NumberSeparators french{",", "\u202f"};
    EXPECT_EQ(localeNumber("1\u202f000,25", french), 1000.25);
    EXPECT_EQ(localeNumber("1\u202f00", french), std::nullopt);
}

}  // namespace
}  // namespace tessaly
