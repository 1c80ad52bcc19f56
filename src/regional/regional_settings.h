#pragma once
// The decimal and group separators of the user's regional settings: on Windows those of Region
// in the settings, elsewhere LC_ALL, LC_NUMERIC and LANG. The desktop program and tessaly-cli
// both read them here, so both convert a box's text alike.

#include "output/locale_number.h"

namespace tessaly {

NumberSeparators systemNumberSeparators();

}  // namespace tessaly
