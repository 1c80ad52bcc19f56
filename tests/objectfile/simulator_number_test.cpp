#include "objectfile/simulator_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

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
    EXPECT_EQ(readSimulatorInt("1E10"), std::nullopt);  // the longest prefix decides
    EXPECT_EQ(readSimulatorInt("99999999999"), std::nullopt);
    EXPECT_EQ(readSimulatorInt("\xE2\x80\x94"
                               "1"),
              std::nullopt);  // a dash only in doubles
    EXPECT_EQ(readSimulatorInt("NaN"), std::nullopt);
    // A colour part is checked before it is rounded.
    EXPECT_EQ(readSimulatorByte("254.6"), 255);
    EXPECT_EQ(readSimulatorByte("255.4"), std::nullopt);
    EXPECT_EQ(readSimulatorByte("-0.5"), std::nullopt);
    EXPECT_EQ(readSimulatorByte("-1"), std::nullopt);
    // NaN and the infinities are numbers to the simulator; a no-break space is a blank.
    EXPECT_TRUE(std::isnan(*readSimulatorDouble("NaN")));
    EXPECT_EQ(readSimulatorDouble("-Infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(readSimulatorDouble("nan"), std::nullopt);
    EXPECT_EQ(readSimulatorDouble("1\xC2\xA0"
                                  "5"),
              15.0);
}

bool sameBits(std::optional<double> a, std::optional<double> b) {
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(double)) == 0);
}

// Tricky forms, then many made of signs, digits, points, exponents, blanks and letters: the
// shortcuts for plain decimals and whole numbers read each exactly as the long way does.
TEST(SimulatorNumber, TheShortcutsAgreeWithTheLongWayToTheBit) {
    std::vector<std::string> texts = {
        "0",
        "-0",
        "+0",
        "0.",
        "-0.",
        ".0",
        "-.0",
        "00",
        "007",
        "1",
        "-1",
        "+1",
        "1.",
        ".5",
        "-.5",
        "+.5",
        "5.25",
        "0.1",
        "0.2",
        "0.3",
        "-0.000",
        "123456789",
        "1234567890",
        "-123456789",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "999999999",
        "999999999999999",
        "9999999999999999",
        "99999999999999999",
        "0.999999999999999",
        "0.9999999999999999",
        "9007199254740993",
        "900719925474099.3",
        "123456789012345.6",
        "1.00000000000000",
        "1.000000000000000",
        "0.000000000000001",
        "2.5",
        "3.5",
        "-2.5",
        "-3.5",
        "0.5",
        "-0.5",
        "1.5",
        "254.5",
        "255.5",
        "255.4",
        "254.6",
        "255",
        "256",
        "-1",
        "255.49999999999999",
        "1e5",
        "1E-5",
        "1e",
        "1e+",
        "2e-",
        "1.5e3",
        "+-1",
        "-+1",
        "--1",
        "0x1",
        "1,5",
        "1.5.5",
        "1_0",
        "1d5",
        "12abc",
        "1 2",
        " 1",
        "1 ",
        "\t-4\t",
        "1\xC2\xA0"
        "5",
        "\xE2\x80\x94"
        "2",
        "\xE2\x80\x93.5",
        "\xEF\xBF\xBD"
        "3",
        "\xE2\x80\x94"
        "+1",
        "NaN",
        "Infinity",
        "-Infinity",
        "+Infinity",
        "nan",
        "inf",
        "",
        "+",
        "-",
        ".",
        "-.",
        "e5",
        "1e400",
        "-1e400",
        "1e-400",
        "4.9e-324",
        "1.7976931348623157e308",
        std::string(400, '9'),
        "0." + std::string(30, '0') + "1",
        std::string(20, '0') + "42",
        "9007199254740992",
        "9007199254740993",
        "0.9007199254740993",
        "18446744073709551616",
        "18446744073709551616.5",
        "36893488147419103232",
        ".00833333333333333",
        "1e22",
        "12345678:",
        "1234567:8",
        "1234567/8",
        "0.12345678/",
        "99999999.99999999",
        "00000000.1",
        "0.0000000000000000000001",
        "0.00000000000000000000001",
        "-0.0000000000000000000000",
    };
    std::mt19937 random(21);
    static constexpr std::string_view kLeads[] = {"", "", "", "-", "+", "\xE2\x80\x94", " "};
    static constexpr std::string_view kTails[] = {"", "", "", "", "e3", "E-2", "x", " ", "5 "};
    const auto digits = [&](std::size_t n) {
        std::string d;
        for (std::size_t k = 0; k < n; ++k)
            d += random() % 3 == 0 ? '0' : random() % 3 == 0 ? '9' : char('0' + random() % 10);
        return d;
    };
    for (int k = 0; k < 60000; ++k) {
        std::string text(kLeads[random() % std::size(kLeads)]);
        text += digits(random() % 12);
        if (random() % 2) text += "." + digits(random() % 12);
        text += kTails[random() % std::size(kTails)];
        texts.push_back(std::move(text));
    }
    // Small fractions with many zeros after the point, as written to fifteen digits.
    for (std::size_t zeros = 0; zeros < 26; ++zeros)
        for (std::size_t n = 1; n < 21; ++n)
            texts.push_back(std::string(kLeads[n % 4]) + "." + std::string(zeros, '0') + digits(n));
    for (const std::string& text : texts) {
        ASSERT_TRUE(sameBits(readSimulatorDouble(text), longway::readSimulatorDouble(text)))
            << '"' << text << '"';
        ASSERT_EQ(readsAsSimulatorNumber(text), longway::readsAsSimulatorNumber(text)) << text;
        ASSERT_EQ(readSimulatorInt(text), longway::readSimulatorInt(text)) << text;
        ASSERT_EQ(readSimulatorByte(text), longway::readSimulatorByte(text)) << text;
        ASSERT_EQ(readsAsSimulatorFloat(text), longway::readsAsSimulatorFloat(text)) << text;
    }
}

}  // namespace
}  // namespace tessaly::objectfile
