#pragma once
// The number form before the cached powers of ten, for the benchmark only.

#include "output/number_form.h"

namespace baseline {

char* formatNumber(char* out, tessaly::Number n);

}  // namespace baseline
