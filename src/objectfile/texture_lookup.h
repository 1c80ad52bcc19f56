#pragma once
// Finds a texture named in an object file the way the simulator does: relative to the object's
// folder, '/' and '\' both separators, ".." allowed, each name matched in any case.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::objectfile {

class TextureLookup {
public:
    // `folder` may be relative or empty (the current folder).
    explicit TextureLookup(const std::filesystem::path& folder);

    // The file, when it exists.
    std::optional<std::filesystem::path> find(std::string_view name);
    // Where the file would be, matched or not.
    std::filesystem::path expected(std::string_view name) const;

private:
    const std::vector<std::string>& entriesOf(const std::filesystem::path& folder);

    std::filesystem::path folder_;
    std::map<std::string, std::optional<std::filesystem::path>, std::less<>> found_;
    std::map<std::filesystem::path, std::vector<std::string>> entries_;
};

// Characters that make the current parser's path handling throw.
bool hasIllegalPathCharacter(std::string_view name);
// A name whose last part is all periods names a folder, which makes that handling throw too.
bool endsInFolderName(std::string_view name);

}  // namespace tessaly::objectfile
