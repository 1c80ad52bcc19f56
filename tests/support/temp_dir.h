#pragma once
// A fresh folder for one test, removed afterwards, and small file helpers.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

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
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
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

}  // namespace tessaly::testing
