#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <random>

#include "output/interruption_cleanup.h"
#include "output/run_error.h"

namespace tessaly {
namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kNameAttempts = 100;
// Leaves room in a folder entry's 255 bytes for the marks around the name.
constexpr std::size_t kMaxBaseBytes = 200;
constexpr int kOpenFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY;

std::string reason(int error) {
    return error ? std::strerror(error) : "unknown error";
}

[[noreturn]] void failCreate(const std::string& name, int error) {
    throw RunError("Cannot create the file \"" + name + "\": " + reason(error));
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a chain of links ends at; a link that points nowhere gives the path it names.
std::string followLinks(const std::string& name) {
    std::string path = name;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0) failCreate(name, errno);
        if (std::size_t(length) == sizeof target) failCreate(name, ENAMETOOLONG);
        const std::string pointsTo(target, std::size_t(length));
        path = pointsTo.starts_with('/') ? pointsTo : folderOf(path) + pointsTo;
    }
    failCreate(name, ELOOP);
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
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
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

// The path from the root that the kernel resolves as it resolves `path` from here.
std::string fromRoot(const std::string& path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

// The same, tidied for people to read: no "." or ".." left in it.
std::string absolutePath(const std::string& path) {
    return std::filesystem::path(fromRoot(path)).lexically_normal().string();
}

// The replacement takes over the old file's permission bits, and its owner where we may: only
// root gives a file away, and others only to a group they belong to, so a refusal keeps ours.
bool copyOwnerAndMode(int fd, const struct stat& existing) {
    if (fchown(fd, existing.st_uid, existing.st_gid) != 0)
        (void)!fchown(fd, uid_t(-1), existing.st_gid);
    return fchmod(fd, existing.st_mode & 07777) == 0;
}

}  // namespace

// The two ways to open a named file, with the file's private parts in reach.
struct OutputFileOpening {
    static OutputFile inPlace(const std::string& name, const std::string& target);
    static OutputFile replacing(const std::string& name, const std::string& target,
                                const struct stat* existing);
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
    if (name.empty()) failCreate(name, ENOENT);
    struct stat existing {};
    // Asked of the name itself, so that the kernel follows what no text can (/dev/stdout on a
    // pipe).
    if (stat(name.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return OutputFileOpening::inPlace(name, name);
    const std::string target = followLinks(name);
    if (stat(target.c_str(), &existing) != 0) {
        if (errno != ENOENT) failCreate(name, errno);
        return OutputFileOpening::replacing(name, target, nullptr);
    }
    if (!S_ISREG(existing.st_mode)) return OutputFileOpening::inPlace(name, target);
    // A rename would replace even a file that may not be written, so ask first.
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) failCreate(name, errno);
    return OutputFileOpening::replacing(name, target, &existing);
}

OutputFile OutputFile::onStream(std::FILE* stream, std::string name) {
    std::fflush(stream);  // what the stream holds goes first
    return OutputFile(fileno(stream), false, std::move(name));
}

OutputFile OutputFileOpening::inPlace(const std::string& name, const std::string& target) {
    const int fd = open(target.c_str(), kOpenFlags | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) failCreate(name, errno);
    OutputFile file(fd, true, name);
    file.path_ = absolutePath(target);
    return file;
}

OutputFile OutputFileOpening::replacing(const std::string& name, const std::string& target,
                                        const struct stat* existing) {
    // An existing file's content is no one else's to read while it is written: its bits come
    // before the first byte does. A new file gets what the umask leaves of 0666.
    const mode_t mode = existing ? 0600 : 0666;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temporary = temporaryNameFor(target);
        // Absolute, so that a signal removes it wherever the program stands by then.
        auto pending = std::make_unique<PendingRemoval>(fromRoot(temporary));
        const int fd = open(temporary.c_str(), kOpenFlags | O_CREAT | O_EXCL, mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            const int error = errno;
            // A folder that may not be written still lets us write a file that may be.
            if (existing && (error == EACCES || error == EPERM)) return inPlace(name, target);
            failCreate(name, error);
        }
        OutputFile file(fd, true, name);
        file.path_ = absolutePath(target);
        file.target_ = target;
        file.temporary_ = std::move(temporary);
        file.replaces_ = true;
        file.pending_ = std::move(pending);
        if (existing && !copyOwnerAndMode(fd, *existing)) failCreate(name, errno);
        return file;
    }
    failCreate(name, EEXIST);
}

int OutputFile::write(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        data += written;
        size -= std::size_t(written);
    }
    return 0;
}

void OutputFile::finish() {
    if (owned_ && fd_ >= 0) {
        const int result = close(fd_);
        fd_ = -1;
        if (result != 0) {
            const int error = errno;
            abandon();
            throw RunError("Cannot finish writing the file \"" + name_ + "\": " + reason(error));
        }
    }
    if (temporary_.empty()) return;
    if (rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        abandon();
        throw RunError("Cannot replace the file \"" + name_ + "\": " + reason(error));
    }
    temporary_.clear();
    pending_.reset();
}

void OutputFile::abandon() noexcept {
    if (owned_ && fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
    pending_.reset();
}

}  // namespace tessaly
