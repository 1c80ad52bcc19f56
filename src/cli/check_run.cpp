#include "cli/check_run.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "objectfile/object_reader.h"
#include "platform/text.h"

namespace tessaly::cli {
namespace {

using objectfile::ObjectReport;
using objectfile::Parser;

ObjectReport checkOne(const CheckTarget& target) {
    if (!target.checked) return {};
    try {
        return objectfile::readObjectFile(platform::pathFromUtf8(target.path),
                                          {.keepMeshes = false});
    } catch (const std::bad_alloc&) {
        ObjectReport report;
        report.fileError = "out of memory while reading it";
        return report;
    }
}

// The results as they come, taken in order.
class InOrder {
public:
    explicit InOrder(std::size_t count) : results_(count) {}

    void put(std::size_t i, ObjectReport report) {
        std::lock_guard lock(mutex_);
        results_[i] = std::move(report);
        arrived_.notify_all();
    }
    ObjectReport take(std::size_t i) {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return results_[i].has_value(); });
        ObjectReport report = std::move(*results_[i]);
        results_[i].reset();
        return report;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::optional<ObjectReport>> results_;
};

}  // namespace

Verdict verdictOf(const ObjectReport& report) {
    if (report.notAnObject && !report.fileError) return Verdict::NotAnObject;
    bool warned = false;
    for (Parser parser : {Parser::Current, Parser::Legacy}) {
        if (!report.loadsCleanly(parser)) return Verdict::HasErrors;
        warned = warned || report.messagesOf(parser).warnings > 0;
    }
    return warned ? Verdict::LoadsWithWarnings : Verdict::LoadsCleanly;
}

void checkInOrder(const std::vector<CheckTarget>& targets,
                  const std::function<void(const CheckedFile&)>& handOn) {
    InOrder results(targets.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < targets.size();)
            results.put(i, checkOne(targets[i]));
    };
    const std::size_t wanted =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), targets.size());
    std::vector<std::thread> workers;
    for (std::size_t k = 0; k < wanted; ++k) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    if (workers.empty()) work();  // no thread to be had: one file after the other
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const ObjectReport report = results.take(i);
        const Verdict verdict = targets[i].checked ? verdictOf(report) : Verdict::NotChecked;
        handOn({targets[i], report, verdict});
    }
    for (auto& worker : workers)
        worker.join();
}

}  // namespace tessaly::cli
