#include "output/output_file.h"

#include <cerrno>
#include <filesystem>
#include <random>

#include "output/interruption_cleanup.h"
#include "output/run_error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace tessaly {
namespace {

constexpr int kNameAttempts = 100;
// Leaves room in a folder entry's 255 bytes for the marks around the name.
constexpr std::size_t kMaxBaseBytes = 200;

std::string reason(int error) {
    return error ? platform::errorText(error) : "unknown error";
}

[[noreturn]] void failCreate(const std::string& name, int error) {
    throw RunError("Cannot create the file \"" + name + "\": " + reason(error));
}

std::string folderOf(const std::string& path) {
    const std::size_t end = path.find_last_of(platform::kFolderEnds);
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

// At most `bytes` bytes of `text`, never ending inside a UTF-8 sequence.
std::string utf8Prefix(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

std::string randomLetters(int count) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq entropy{device(), device(), device(), device()};
        return std::mt19937_64(entropy);
    }();
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string letters;
    for (int i = 0; i < count; ++i)
        letters += kLetters[pick(generator)];
    return letters;
}

// A hidden name beside the target that no route will take for an object.
std::string temporaryNameFor(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string base = utf8Prefix(target.substr(folder.size()), kMaxBaseBytes);
    return folder + "." + base + ".tessaly-" + randomLetters(8);
}

// The path from the root that the system resolves as it resolves `path` from here.
std::string fromRoot(const std::string& path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(platform::pathFromUtf8(path), error);
    return error ? path : platform::utf8FromPath(absolute);
}

// The same, tidied for people to read: no "." or ".." left in it.
std::string absolutePath(const std::string& path) {
    return platform::utf8FromPath(platform::pathFromUtf8(fromRoot(path)).lexically_normal());
}

}  // namespace

// The two ways to open a named file, with the file's private parts in reach.
struct OutputFileOpening {
    static OutputFile inPlace(const std::string& name, const std::string& target);
    static OutputFile replacing(const std::string& name, const std::string& target,
                                const platform::FileStatus* existing);
};

OutputFile::OutputFile(int fd, bool owned, std::string name)
    : fd_(fd), owned_(owned), name_(std::move(name)) {}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(other.fd_),
      owned_(other.owned_),
      name_(std::move(other.name_)),
      path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      replaces_(other.replaces_),
      pending_(std::move(other.pending_)) {
    other.fd_ = -1;
    other.temporary_.clear();
}

OutputFile::~OutputFile() {
    abandon();
}

OutputFile OutputFile::create(const std::string& name) {
    using platform::FileKind;
    if (name.empty()) failCreate(name, ENOENT);
    platform::FileStatus existing;
    // Asked of the name itself, so that the system follows what no text can (/dev/stdout on a
    // pipe).
    if (platform::statusOf(name, existing) == 0 && existing.kind == FileKind::Other)
        return OutputFileOpening::inPlace(name, name);
    std::string target;
    if (const int error = platform::followLinks(name, target)) failCreate(name, error);
    if (const int error = platform::statusOf(target, existing)) failCreate(name, error);
    if (existing.kind == FileKind::Missing)
        return OutputFileOpening::replacing(name, target, nullptr);
    if (existing.kind == FileKind::Other) return OutputFileOpening::inPlace(name, target);
    // A rename would replace even a file that may not be written, so ask first.
    if (const int error = platform::mayWrite(target)) failCreate(name, error);
    return OutputFileOpening::replacing(name, target, &existing);
}

OutputFile OutputFile::onStream(std::FILE* stream, std::string name) {
    std::fflush(stream);  // what the stream holds goes first
    return OutputFile(platform::descriptorForBytes(stream), false, std::move(name));
}

OutputFile OutputFileOpening::inPlace(const std::string& name, const std::string& target) {
    const platform::Opened opened = platform::openInPlace(target);
    if (opened.fd < 0) failCreate(name, opened.error);
    OutputFile file(opened.fd, true, name);
    file.path_ = absolutePath(target);
    return file;
}

OutputFile OutputFileOpening::replacing(const std::string& name, const std::string& target,
                                        const platform::FileStatus* existing) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temporary = temporaryNameFor(target);
        // Absolute, so that a stop request removes it wherever the program stands by then.
        auto pending = std::make_unique<PendingRemoval>(fromRoot(temporary));
        const platform::Opened opened = platform::createNew(temporary, existing != nullptr);
        if (opened.error == EEXIST) continue;
        if (opened.fd < 0) {
            // A folder that may not be written still lets us write a file that may be.
            if (existing && (opened.error == EACCES || opened.error == EPERM))
                return inPlace(name, target);
            failCreate(name, opened.error);
        }
        OutputFile file(opened.fd, true, name);
        file.path_ = absolutePath(target);
        file.target_ = target;
        file.temporary_ = std::move(temporary);
        file.replaces_ = true;
        file.pending_ = std::move(pending);
        if (existing) {
            if (const int error = platform::takeOverAccess(opened.fd, *existing))
                failCreate(name, error);
        }
        return file;
    }
    failCreate(name, EEXIST);
}

int OutputFile::write(const char* data, std::size_t size) {
    return platform::writeAll(fd_, data, size);
}

void OutputFile::finish() {
    if (owned_ && fd_ >= 0) {
        const int error = platform::closeFile(fd_);
        fd_ = -1;
        if (error) {
            abandon();
            throw RunError("Cannot finish writing the file \"" + name_ + "\": " + reason(error));
        }
    }
    if (temporary_.empty()) return;
    if (const int error = platform::replaceFile(temporary_, target_)) {
        abandon();
        throw RunError("Cannot replace the file \"" + name_ + "\": " + reason(error));
    }
    temporary_.clear();
    pending_.reset();
}

void OutputFile::abandon() noexcept {
    if (owned_ && fd_ >= 0) platform::closeFile(fd_);
    fd_ = -1;
    if (!temporary_.empty()) platform::removeFile(temporary_);
    temporary_.clear();
    pending_.reset();
}

}  // namespace tessaly
