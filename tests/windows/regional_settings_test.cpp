// The decimal and group separators come from the user's regional settings, as every Windows
// program reads them, and not from the environment that POSIX systems use.

#include "regional/regional_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tessaly {
namespace {

// Run where the user's settings are Windows' own for English (United States).
TEST(RegionalSettings, AreTheUsersAndNotTheEnvironments) {
    _putenv("LC_ALL=de_DE.UTF-8");
    const NumberSeparators separators = systemNumberSeparators();
    _putenv("LC_ALL=");
    EXPECT_EQ(separators.decimal, ".");
    EXPECT_EQ(separators.group, ",");
}

// Run where the user's settings have sDecimal "," and sThousand ".".
TEST(DecimalCommaRegionalSettings, AreWhatTheUserSet) {
    const NumberSeparators separators = systemNumberSeparators();
    EXPECT_EQ(separators.decimal, ",");
    EXPECT_EQ(separators.group, ".");
}

}  // namespace
}  // namespace tessaly
