#pragma once
// Where the bytes of one run go. A name that holds, or is to hold, a regular file is written
// into a new temporary file in the same folder, which replaces the named file by a rename only
// when the run finishes; any other end removes it and leaves the named file exactly as it was.
// An existing file that is not a regular file (a device, a FIFO) is written in place, and so is
// a stream such as standard output.

#include <cstdio>
#include <memory>
#include <string>

namespace tessaly {

class PendingRemoval;

class OutputFile {
public:
    // The file named exactly as given: no extension or folder is added. A symbolic link leads to
    // the file it points to, which is the one replaced (or created); the link stays. An existing
    // file keeps its permission bits. Throws RunError naming the file when it cannot be created
    // or may not be written.
    static OutputFile create(const std::string& name);
    // A stream that stays open afterwards; `name` is for messages.
    static OutputFile onStream(std::FILE* stream, std::string name);

    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    ~OutputFile();  // abandons an unfinished run

    // Writes all `size` bytes; gives 0, or the errno value of the failure.
    int write(const char* data, std::size_t size);
    // Closes and, for a replacement, renames the temporary file over the named file. Throws
    // RunError when either fails; the temporary file is gone in both cases.
    void finish();
    // Closes without finishing: a replacement's temporary file is removed.
    void abandon() noexcept;

    const std::string& name() const { return name_; }
    // Whether an unfinished run leaves the named file as it was.
    bool replaces() const { return replaces_; }
    // The absolute path of the file that receives the bytes; empty for a stream.
    const std::string& path() const { return path_; }

private:
    friend struct OutputFileOpening;
    OutputFile(int fd, bool owned, std::string name);

    int fd_;
    bool owned_;
    std::string name_;
    std::string path_;
    std::string target_;     // what the rename replaces: the name with its links followed
    std::string temporary_;  // empty when written in place, and once renamed or removed
    bool replaces_ = false;
    std::unique_ptr<PendingRemoval> pending_;
};

}  // namespace tessaly
