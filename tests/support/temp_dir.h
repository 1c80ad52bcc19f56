#pragma once
// A fresh folder for one test, removed afterwards, and small file helpers. Names and paths are
// UTF-8 texts, as the program holds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/text.h"

namespace tessaly::testing {

class TempDir {
public:
    TempDir() {
        std::random_device seedSource;
        path_ = std::filesystem::temp_directory_path() /
                ("tessaly-test-" + std::to_string(seedSource()) + std::to_string(seedSource()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const {
        return platform::utf8FromPath(path_ / platform::pathFromUtf8(name));
    }

private:
    std::filesystem::path path_;
};

// A path written with '/' as the system prints what it finds in folders: with '\' on Windows.
inline std::string systemSeparators(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

// The device that takes any bytes and keeps none.
#ifdef _WIN32
inline const std::string kNullDevice = "NUL";
#else
inline const std::string kNullDevice = "/dev/null";
#endif

inline std::string readFile(const std::string& path) {
    std::ifstream in(platform::pathFromUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(platform::pathFromUtf8(path), std::ios::binary) << content;
}

// The names in a folder, sorted: what a run left beside its file shows here.
inline std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(platform::utf8FromPath(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// Joins lines with the object file's CR LF line ends, each line ended.
inline std::string crlfLines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& line : lines)
        out += line + "\r\n";
    return out;
}

// The four lines that begin every object file.
inline const std::string kObjectHeader =
    crlfLines({";Created with Tessaly 1.1.0", ";Author=", ";Copyright=", " "});

// The lines of an object file after its header; every line must end in CR LF.
inline std::vector<std::string> bodyLines(const std::string& file) {
    constexpr std::size_t kHeaderLines = 4;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < file.size()) {
        const std::size_t end = file.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF at the end: " << file.substr(start);
            break;
        }
        lines.push_back(file.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_GE(lines.size(), kHeaderLines);
    lines.erase(lines.begin(), lines.begin() + std::min(kHeaderLines, lines.size()));
    return lines;
}

}  // namespace tessaly::testing
