#include "output/number_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "number_form_oracle.h"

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
        {asInteger(0), " 0 "},
        {asLong(-2147483647 - 1), "-2147483648 "},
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

// Halfway between two decimals the even one wins, also where the halves need exact arithmetic.
TEST(NumberForm, RoundsExactMidpointsToTheEvenDigit) {
    const Row rows[] = {
        {asDouble(1000000000000005), " 1E+15 "},
        {asDouble(1000000000000015), " 1.00000000000002E+15 "},
        {asDouble(100000000000000.5), " 100000000000000 "},
        {asDouble(100000000000001.5), " 100000000000002 "},
        {asDouble(10000000000000.25), " 10000000000000.2 "},
        {asDouble(std::ldexp(1, -22)), " 2.38418579101562E-07 "},  // 2.384185791015625E-07
        {asSingle(4194304.5f), " 4194304 "},
        {asSingle(1234567.5f), " 1234568 "},
        {asSingle(12345675), " 1.234568E+07 "},
        {asSingle(12345665), " 1.234566E+07 "},
        {asSingle(std::ldexp(1.0f, -11)), " .0004882812 "},  // .00048828125
    };
    for (const auto& row : rows)
        EXPECT_EQ(numberText(row.number), row.written) << "value " << row.number.value;
}

void expectExactText(Number n) {
    ASSERT_EQ(numberText(n), oracle::exactNumberText(n)) << "value " << n.value;
}

// The edge and two values on either side of it, in its own type.
template <class Real>
void expectExactAround(Real edge, Number (*as)(Real)) {
    Real below = edge, above = edge;
    for (int step = 0; step < 3; ++step) {
        for (const Real value : {below, above})
            if (std::isfinite(value)) expectExactText(as(value));
        below = std::nextafter(below, Real{0});
        above = std::nextafter(above, std::numeric_limits<Real>::infinity());
    }
}

// Every power of ten, the precision limits and the limits of both types, and beside each.
TEST(NumberForm, TheEdgesMatchExactRounding) {
    for (int power = -323; power <= 308; ++power)
        expectExactAround(std::strtod(("1e" + std::to_string(power)).c_str(), nullptr), asDouble);
    for (int power = -45; power <= 38; ++power)
        expectExactAround(std::strtof(("1e" + std::to_string(power)).c_str(), nullptr), asSingle);
    using Double = std::numeric_limits<double>;
    using Single = std::numeric_limits<float>;
    for (const double edge : {Double::max(), Double::min(), Double::denorm_min(),
                              Double::min() - Double::denorm_min(), 999999999999999.5})
        expectExactAround(edge, asDouble);
    for (const float edge : {Single::max(), Single::min(), Single::denorm_min(),
                             Single::min() - Single::denorm_min(), 9999999.0f})
        expectExactAround(edge, asSingle);
}

// Keeps the sanitizer build quick; the benchmarks run a much longer check of the same kind.
#ifdef __SANITIZE_ADDRESS__
constexpr int kSampleValues = 500'000;
#else
constexpr int kSampleValues = 2'000'000;
#endif

TEST(NumberForm, MatchesExactRoundingOnManySampleValues) {
    oracle::SampleValues values(20261222);
    for (int i = 0; i < kSampleValues; ++i)
        ASSERT_NO_FATAL_FAILURE(expectExactText(values.next())) << "sample " << i;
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
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8") &&
        !std::setlocale(LC_ALL, "German"))  // Windows names locales so
        GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_EQ(numberText(asDouble(-0.5)), "-.5 ");
    EXPECT_EQ(numberText(asSingle(1.5f)), " 1.5 ");
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace tessaly
