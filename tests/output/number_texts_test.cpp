#include "output/number_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tessaly {
namespace {

template <class Texts>
std::string copied(Texts& texts, Number n) {
    char buffer[kMaxNumberChars];
    return std::string(buffer, texts.put(buffer, n));
}

// Each value through one CountingText, each text as formatNumber writes it.
void expectCountedAsFormatted(const std::vector<Number>& numbers) {
    CountingText texts;
    for (const Number n : numbers)
        ASSERT_EQ(copied(texts, n), numberText(n)) << "value " << n.value;
}

TEST(CountingText, CountsUpAcrossEveryLengthOfDigits) {
    std::vector<Number> numbers;
    for (std::int32_t i = 0; i <= 1'100'000; ++i)
        numbers.push_back(i <= 32767 ? asInteger(std::int16_t(i)) : asLong(i));
    expectCountedAsFormatted(numbers);
}

TEST(CountingText, StepsRepeatsJumpsAndSignsAsFormatted) {
    std::vector<Number> numbers;
    std::mt19937_64 random(25);
    double whole = -40;
    for (int i = 0; i < 200'000; ++i) {
        const auto pick = random() % 16;
        if (pick < 10)
            whole += double(pick);  // a step of 0 to 9, carries past 9, 99, 999 ...
        else if (pick == 10)
            whole = double(std::int64_t(random() % 2'000'000) - 1'000'000);
        else if (pick == 11)
            whole = -whole;
        if (pick == 12)
            numbers.push_back(asDouble(double(random() % 1000) / 7));
        else if (pick == 13)
            numbers.push_back(asSingle(float(whole)));
        else
            numbers.push_back(asDouble(whole));
    }
    // Where a whole Double ends and the exponent form starts, and zero of either sign.
    for (const double v : {999'999'999'999'990.0, 1e15 - 1, 1e15, 1e15 + 1, -0.0, 0.0, 1.0})
        numbers.push_back(asDouble(v));
    for (const float v : {9'999'990.f, 9'999'999.f, 1e7f, 1e7f + 1})
        numbers.push_back(asSingle(v));
    expectCountedAsFormatted(numbers);
}

// Counting up in place stops where a type's whole texts end: a Single past 9,999,999 is written
// in the exponent form, a Double is not.
TEST(CountingText, CountsUpToWhereEachTypeLeavesWholeTexts) {
    for (const NumberType type : {NumberType::Single, NumberType::Double, NumberType::Long}) {
        std::vector<Number> numbers;
        for (int step = 1; step <= 9; step += 4)
            for (double v = 9'999'950; v < 10'000'050; v += step)
                numbers.push_back({type, v});
        expectCountedAsFormatted(numbers);
    }
}

TEST(TextCache, GivesEachValueItsOwnTextAmongCollidingOnes) {
    TextCache cache;
    std::mt19937_64 random(7);
    std::vector<Number> values;
    for (int i = 0; i < 5000; ++i) {
        const double v = double(std::int64_t(random() % 20001) - 10000) / 100;
        values.push_back(i % 3 == 0 ? asSingle(float(v)) : asDouble(v));
    }
    for (int pass = 0; pass < 3; ++pass)
        for (const Number n : values)
            ASSERT_EQ(copied(cache, n), numberText(n)) << "value " << n.value;
    // The same bits under another type are another text.
    EXPECT_EQ(copied(cache, asDouble(0.1)), " .1 ");
    EXPECT_EQ(copied(cache, asSingle(0.1f)), " .1 ");
    EXPECT_EQ(copied(cache, asDouble(double(0.1f))), " .100000001490116 ");
}

// A cache made after another was dropped starts with its texts, which stay right.
TEST(TextCache, StartsWithTheTextsOfADroppedCache) {
    std::vector<Number> values;
    for (int i = -3000; i <= 3000; ++i)
        values.push_back(asDouble(double(i) / 100));
    {
        TextCache first;
        for (const Number n : values)
            copied(first, n);
    }
    TextCache second;
    for (const Number n : values)
        ASSERT_EQ(copied(second, n), numberText(n)) << "value " << n.value;
    EXPECT_EQ(copied(second, asSingle(-30)), "-30 ");
    EXPECT_EQ(copied(second, asInteger(0)), " 0 ");
    EXPECT_EQ(copied(second, asDouble(-0.0)), " 0 ");
}

// Whole hundredths inside the table and beyond it, both signs, each twice: made, then copied.
TEST(HundredthsTexts, WritesEachCountOfHundredthsAsItsDouble) {
    std::vector<double> counts{-0.0, 1e15, -1e15, 123'456'789};
    for (double k = -2100; k <= 2100; ++k)
        counts.push_back(k);
    for (int pass = 0; pass < 2; ++pass) {
        HundredthsTexts texts;  // the second pass starts with the first one's table
        for (int again = 0; again < 2; ++again) {
            for (const double k : counts) {
                char buffer[kMaxNumberChars];
                const std::string text(buffer, texts.put(buffer, k));
                ASSERT_EQ(text, numberText(asDouble(k / 100))) << k << " hundredths";
            }
        }
    }
}

}  // namespace
}  // namespace tessaly
