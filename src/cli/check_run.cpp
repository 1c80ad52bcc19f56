#include "cli/check_run.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>

#include "objectfile/object_reader.h"
#include "objectfile/texture_lookup.h"
#include "objectfile/work_pool.h"
#include "platform/processors.h"
#include "platform/text.h"

namespace tessaly::cli {
namespace {

using objectfile::ObjectReport;
using objectfile::Parser;

// Reports done ahead of the one the output waits for, per worker, and the memory they may hold:
// the rest wait to be begun. Files differ in size a thousandfold, so a short count would leave
// the workers waiting on one large file that the output waits for.
constexpr std::size_t kAheadPerWorker = 64;
constexpr std::uint64_t kReportBytesAhead = 8u << 20;
// Bytes of files read at once beyond the one file that may be larger alone: half the 64 MB that
// a check may take beyond twice its largest file, the rest for what the parsers build.
constexpr std::uint64_t kBytesAtOnce = 32u << 20;

ObjectReport checkOne(const CheckTarget& target, const objectfile::ReadOptions& options) {
    if (!target.checked) return {};
    try {
        return objectfile::readObjectFile(platform::pathFromUtf8(target.path), options);
    } catch (const std::bad_alloc&) {
        ObjectReport report;
        report.fileError = "out of memory while reading it";
        return report;
    } catch (const std::exception& e) {
        ObjectReport report;
        report.fileError = e.what();
        return report;
    }
}

// About what a report holds in memory while it waits to be handed on.
std::uint64_t bytesOf(const ObjectReport& report) {
    std::uint64_t bytes = sizeof report;
    for (const auto& problem : report.problems)
        bytes += sizeof problem + problem.message.capacity();
    for (const auto& observation : report.observations)
        bytes += sizeof observation + observation.capacity();
    return bytes;
}

std::uint64_t sizeOf(const CheckTarget& target) {
    std::error_code error;
    const auto size = std::filesystem::file_size(platform::pathFromUtf8(target.path), error);
    return error ? 0 : size;
}

// The results as they come, taken in order; a worker begins a file only when few enough wait
// ahead of the output and the bytes being read leave room for it.
class InOrder {
public:
    InOrder(std::size_t count, std::size_t ahead) : results_(count), ahead_(ahead) {}

    // The next file to check, once it may begin; nothing when all are taken.
    std::optional<std::size_t> begin(const std::vector<CheckTarget>& targets, std::uint64_t& size) {
        std::unique_lock lock(mutex_);
        if (next_ >= results_.size()) return std::nullopt;
        const std::size_t i = next_++;
        // The one the output waits for always begins.
        changed_.wait(lock, [&] {
            return i <= taken_ || (i < taken_ + ahead_ && held_ <= kReportBytesAhead);
        });
        if (taken_ >= results_.size()) return std::nullopt;  // abandoned
        lock.unlock();
        size = targets[i].checked ? sizeOf(targets[i]) : 0;
        lock.lock();
        changed_.wait(lock, [&] { return reading_ == 0 || reading_ + size <= kBytesAtOnce; });
        reading_ += size;
        return i;
    }
    // No more are wanted: the output failed.
    void abandon() {
        std::lock_guard lock(mutex_);
        next_ = results_.size();
        taken_ = results_.size();
        changed_.notify_all();
    }
    void put(std::size_t i, std::uint64_t size, ObjectReport report) {
        std::lock_guard lock(mutex_);
        held_ += bytesOf(report);
        results_[i] = std::move(report);
        reading_ -= size;
        changed_.notify_all();
    }
    ObjectReport take(std::size_t i) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return results_[i].has_value(); });
        ObjectReport report = std::move(*results_[i]);
        results_[i].reset();
        held_ -= bytesOf(report);
        taken_ = i + 1;
        changed_.notify_all();
        return report;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<ObjectReport>> results_;
    std::size_t ahead_;
    std::size_t next_ = 0;   // the first file not begun
    std::size_t taken_ = 0;  // the first file not handed on
    std::uint64_t reading_ = 0;
    std::uint64_t held_ = 0;  // bytesOf the reports done and not handed on
};

void handOnOne(const CheckTarget& target, const ObjectReport& report,
               const std::function<void(const CheckedFile&)>& handOn) {
    if (!target.checked) {
        handOn({target, report, Verdict::NotChecked, {}});
        return;
    }
    handOn({target, report, verdictOf(report), failureOf(report)});
}

}  // namespace

FileFailure failureOf(const ObjectReport& report) {
    if (report.fileError) return {FileFailure::CannotBeRead, *report.fileError};
    if (report.notAnObject) return {FileFailure::NotAnObject, *report.notAnObject};
    return {};
}

Verdict verdictOf(const ObjectReport& report) {
    switch (failureOf(report).kind) {
        case FileFailure::CannotBeRead:
            return Verdict::HasErrors;
        case FileFailure::NotAnObject:
            return Verdict::NotAnObject;
        case FileFailure::None:
            break;
    }
    bool warned = false;
    for (Parser parser : {Parser::Current, Parser::Legacy}) {
        if (!report.loadsCleanly(parser)) return Verdict::HasErrors;
        warned = warned || report.messagesOf(parser).warnings > 0;
    }
    return warned ? Verdict::LoadsWithWarnings : Verdict::LoadsCleanly;
}

void checkInOrder(const std::vector<CheckTarget>& targets,
                  const std::function<void(const CheckedFile&)>& handOn) {
    objectfile::FolderListings listings;
    const auto processors = static_cast<std::size_t>(platform::usableProcessors());
    // Workers the files leave free take the parsers' halves of the files being read.
    const std::size_t loops = std::min(processors, targets.size());
    InOrder results(targets.size(), std::max<std::size_t>(loops, 1) * kAheadPerWorker);
    objectfile::WorkPool pool(static_cast<int>(processors));  // ended before the results
    const objectfile::ReadOptions options{
        .keepMeshes = false, .pool = &pool, .listings = &listings};
    if (pool.workers() == 0) {  // no thread to be had: one file after the other
        for (const auto& target : targets)
            handOnOne(target, checkOne(target, options), handOn);
        return;
    }
    for (std::size_t k = 0; k < std::min(loops, pool.workers()); ++k) {
        pool.post([&] {
            std::uint64_t size = 0;
            while (const auto i = results.begin(targets, size))
                results.put(*i, size, checkOne(targets[*i], options));
        });
    }
    try {
        for (std::size_t i = 0; i < targets.size(); ++i)
            handOnOne(targets[i], results.take(i), handOn);
    } catch (...) {
        results.abandon();
        throw;
    }
}

}  // namespace tessaly::cli
