#include "objectfile/simulator_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace tessaly::objectfile {
namespace {

TEST(SimulatorNumber, ReadsTheLongestNumericPrefixWithBlanksRemoved) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {".5", 0.5},
        {"-.5", -0.5},
        {" 4 ", 4},
        {"1E-05", 1e-5},
        {"1E+15", 1e15},
        {"6.12323399573677E-17", 6.12323399573677e-17},
        {"0.", 0},
        {"1.50", 1.5},
        {"12abc", 12},
        {"1 2", 12},
        {"+3", 3},
        {"2e", 2},
        {"2e+", 2},
        {"1E999", 1e99},
        {"1E-999", 0},
        {"\xE2\x80\x94"
         "2",
         -2},
        {"\xE2\x80\x93"
         ".5",
         -0.5},
        {"E5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readSimulatorDouble(c.text), c.value) << '"' << c.text << '"';
}

TEST(SimulatorNumber, WholeNumbersRoundHalfToEvenAndColoursStayInAByte) {
    EXPECT_EQ(readSimulatorInt("2.5"), 2);
    EXPECT_EQ(readSimulatorInt("3.5"), 4);
    EXPECT_EQ(readSimulatorInt("-2.5"), -2);
    EXPECT_EQ(readSimulatorInt("7.49"), 7);
    EXPECT_EQ(readSimulatorInt("1E10"), std::nullopt);
    EXPECT_EQ(readSimulatorByte("255.4"), 255);
    EXPECT_EQ(readSimulatorByte("255.5"), std::nullopt);  // rounds to 256
    EXPECT_EQ(readSimulatorByte("-0.5"), 0);
    EXPECT_EQ(readSimulatorByte("-1"), std::nullopt);
}

}  // namespace
}  // namespace tessaly::objectfile
