#include "output/number_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace tessaly {
namespace {

struct Row {
    Number number;
    const char* written;
};

TEST(NumberForm, WritesEveryKindAsTheObjectFileNeedsIt) {
    const double third = 1.0 / 3, twoThirds = 2.0 / 3;
    const Row rows[] = {
        {asInteger(8), " 8 "},
        {asDouble(8), " 8 "},
        {asDouble(4.0), " 4 "},
        {asDouble(0.5), " .5 "},
        {asDouble(-0.5), "-.5 "},
        {asDouble(-4), "-4 "},
        {asDouble(third), " .333333333333333 "},
        {asDouble(twoThirds), " .666666666666667 "},
        {asSingle(float(third)), " .3333333 "},
        {asDouble(1e-4), " .0001 "},
        {asDouble(1e-5), " 1E-05 "},
        {asDouble(1e14), " 100000000000000 "},
        {asDouble(1e15), " 1E+15 "},
        {asSingle(1e7f), " 1E+07 "},
        {asDouble(std::cos(90 * 3.141592653589793 / 180)), " 6.12323399573677E-17 "},
        {asDouble(0), " 0 "},
        {asDouble(-0.0), " 0 "},
        {asSingle(-0.0f), " 0 "},
        {asInteger(-32768), "-32768 "},
        {asLong(2147483647), " 2147483647 "},
        {asLong(-7), "-7 "},
        {asSingle(14), " 14 "},
        {asDouble(1.93649167310371), " 1.93649167310371 "},
        {asDouble(std::sqrt(3.75)), " 1.93649167310371 "},
        {asDouble(2.5080924), " 2.5080924 "},
        {asDouble(double(1.0f / 7)), " .142857149243355 "},
        {asSingle(1.0f / 7), " .1428571 "},
        {asSingle(9999999), " 9999999 "},
        {asSingle(123456789.0f), " 1.234568E+08 "},
        {asDouble(999999999999999.5), " 1E+15 "},
        {asDouble(0.000099999999999999995), " .0001 "},
        {asDouble(1.5e-7), " 1.5E-07 "},
        {asDouble(-1.25e100), "-1.25E+100 "},
        {asDouble(std::numeric_limits<double>::denorm_min()), " 4.94065645841247E-324 "},
        {asDouble(123456.789), " 123456.789 "},
        {asDouble(-3.69), "-3.69 "},
    };
    for (const auto& row : rows)
        EXPECT_EQ(numberText(row.number), row.written) << "value " << row.number.value;
}

// The digits against the C library's exact rounding, over values of every size and length.
TEST(NumberForm, RoundsLikeExactDecimalRoundingForManyValues) {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_int_distribution<int> decimals(0, 17);
    for (int i = 0; i < 200000; ++i) {
        double value = mantissa(random) * std::pow(10.0, exponent(random));
        const double scale = std::pow(10.0, decimals(random));
        if (i % 2) value = std::round(value * scale) / scale;  // short texts, like coordinates
        for (const Number n : {asDouble(value), asSingle(float(value))}) {
            const int precision = n.type == NumberType::Single ? 7 : 15;
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*e", precision - 1, n.value);
            std::string digits;
            for (const char* p = expected; *p != 'e'; ++p)
                if (*p != '.') digits += *p;
            digits.erase(digits.find_last_not_of('0') + 1);
            std::string written = numberText(n);
            std::string writtenDigits;
            for (char c : written.substr(0, written.find('E')))
                if (c >= '0' && c <= '9') writtenDigits += c;
            writtenDigits.erase(0, writtenDigits.find_first_not_of('0'));
            writtenDigits.erase(writtenDigits.find_last_not_of('0') + 1);
            ASSERT_EQ(writtenDigits, digits) << expected << " written as " << written;
        }
    }
}

TEST(NumberForm, TheWorkedExampleLines) {
    EXPECT_EQ("Cylinder," + numberText(asDouble(8)) + "," + numberText(asDouble(3.5)) + "," +
                  numberText(asDouble(4)) + "," + numberText(asDouble(0.5)) + ",",
              "Cylinder, 8 , 3.5 , 4 , .5 ,");
    EXPECT_EQ("Translate,0," + numberText(asDouble(-4)) + ",0,", "Translate,0,-4 ,0,");
}

TEST(NumberForm, NoLocaleChangesTheDecimalPoint) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_EQ(numberText(asDouble(-0.5)), "-.5 ");
    EXPECT_EQ(numberText(asSingle(1.5f)), " 1.5 ");
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace tessaly
