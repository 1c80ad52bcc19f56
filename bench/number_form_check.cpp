// The long check of the number form: tens of millions of sample values against the C library's
// exact rounding, and every number of the two measured runs against the form it replaced.
// Usage: tessaly-number-form-check [values]; exit status 1 on the first difference.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "number_form_baseline.h"
#include "number_form_oracle.h"
#include "number_mixes.h"
#include "output/number_form.h"

namespace {

using tessaly::Number;

std::string describe(Number n) {
    constexpr const char* kTypes[] = {"Integer", "Long", "Single", "Double"};
    const char* type = kTypes[static_cast<int>(n.type)];
    char value[64];
    std::snprintf(value, sizeof value, "%a", n.value);
    return std::string(type) + " " + value;
}

// The first difference that any thread finds.
class Differences {
public:
    void report(const std::string& what) {
        std::lock_guard lock(mutex_);
        if (!found_) message_ = what;
        found_ = true;
    }
    bool found() const { return found_; }
    const std::string& message() const { return message_; }

private:
    std::mutex mutex_;
    std::atomic<bool> found_{false};
    std::string message_;
};

void checkSamples(std::uint64_t stream, long long count, Differences& differences) {
    tessaly::oracle::SampleValues values(stream);
    for (long long i = 0; i < count && !differences.found(); ++i) {
        const Number n = values.next();
        const std::string written = tessaly::numberText(n);
        const std::string exact = tessaly::oracle::exactNumberText(n);
        if (written != exact)
            differences.report(describe(n) + " is written [" + written + "], exactly [" + exact +
                               "]");
    }
}

bool sameAsBefore(const char* mixName, const std::vector<Number>& numbers) {
    char now[tessaly::kMaxNumberChars], before[tessaly::kMaxNumberChars];
    for (const Number& n : numbers) {
        const std::string written(now, tessaly::formatNumber(now, n));
        const std::string old(before, baseline::formatNumber(before, n));
        if (written != old) {
            std::fprintf(stderr, "%s: %s is written [%s], before [%s]\n", mixName,
                         describe(n).c_str(), written.c_str(), old.c_str());
            return false;
        }
    }
    return true;
}

int availableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

}  // namespace

int main(int argc, char** argv) {
    const long long count = argc > 1 ? std::atoll(argv[1]) : 50'000'000;
    if (!sameAsBefore("vertex sphere", vertexSphereNumbers()) ||
        !sameAsBefore("sphere from cylinders", cylinderSphereNumbers()))
        return 1;

    const int threads = availableProcessors();
    const auto start = std::chrono::steady_clock::now();
    Differences differences;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(checkSamples, 20261222 + t, count / threads + (t < count % threads),
                             std::ref(differences));
    for (auto& worker : workers)
        worker.join();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (differences.found()) {
        std::fprintf(stderr, "number form: %s\n", differences.message().c_str());
        return 1;
    }
    std::printf("number form: %lld sample values match exact rounding (%.1f s on %d threads)\n",
                count, seconds.count(), threads);
    return 0;
}
