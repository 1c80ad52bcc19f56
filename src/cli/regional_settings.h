#pragma once
// The decimal and group separators of the user's regional settings (LC_ALL, LC_NUMERIC, LANG),
// read the way the desktop program reads them, so that both convert a box's text alike.

#include "output/locale_number.h"

namespace tessaly::cli {

NumberSeparators systemNumberSeparators();

}  // namespace tessaly::cli
