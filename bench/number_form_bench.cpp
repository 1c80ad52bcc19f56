// Number formatting against snprintf producing the same text.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "output/number_form.h"

namespace {

using tessaly::Number;

std::vector<Number> sampleNumbers() {
    std::vector<Number> numbers;
    for (int i = 1; i <= 1000; ++i) {
        numbers.push_back(tessaly::asDouble(std::sqrt(16.0 - (i % 97) * 0.001 * (i % 89))));
        numbers.push_back(tessaly::asDouble(-(i % 16) * 0.0625));
        numbers.push_back(tessaly::asSingle(float(i) / 7));
        numbers.push_back(tessaly::asInteger(static_cast<std::int16_t>(i)));
    }
    return numbers;
}

// The same text built on snprintf's rounding, for comparison only.
char* formatWithSnprintf(char* out, Number n) {
    if (n.type == tessaly::NumberType::Integer || n.type == tessaly::NumberType::Long)
        return out + std::snprintf(out, 32, n.value < 0 ? "%.0f " : " %.0f ", n.value);
    if (n.value == 0) return std::strcpy(out, " 0 ") + 3;
    const int precision = n.type == tessaly::NumberType::Single ? 7 : 15;
    char sci[40];
    std::snprintf(sci, sizeof sci, "%.*E", precision - 1, std::fabs(n.value));
    char digits[20];
    int count = 0;
    char* e = std::strchr(sci, 'E');
    for (char* p = sci; p < e; ++p)
        if (*p != '.') digits[count++] = *p;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const int exponent = std::atoi(e + 1);
    *out++ = n.value < 0 ? '-' : ' ';
    if (exponent < -4 || exponent >= precision) {
        out += std::snprintf(out, 32, "%c%s%.*sE%c%02d", digits[0], count > 1 ? "." : "", count - 1,
                             digits + 1, exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (exponent < 0) {
        *out++ = '.';
        for (int i = -1; i > exponent; --i)
            *out++ = '0';
        std::memcpy(out, digits, count);
        out += count;
    } else {
        for (int i = 0; i <= exponent; ++i)
            *out++ = i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            *out++ = '.';
            std::memcpy(out, digits + exponent + 1, count - exponent - 1);
            out += count - exponent - 1;
        }
    }
    *out++ = ' ';
    return out;
}

template <char* (*Format)(char*, Number)>
void formatAll(benchmark::State& state) {
    const auto numbers = sampleNumbers();
    char buffer[tessaly::kMaxNumberChars];
    for (auto _ : state) {
        for (const Number& n : numbers) {
            char* end = Format(buffer, n);
            benchmark::DoNotOptimize(end);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * numbers.size());
}

void BM_NumberForm(benchmark::State& state) {
    formatAll<tessaly::formatNumber>(state);
}
void BM_SnprintfSameText(benchmark::State& state) {
    formatAll<formatWithSnprintf>(state);
}

BENCHMARK(BM_NumberForm);
BENCHMARK(BM_SnprintfSameText);

}  // namespace
