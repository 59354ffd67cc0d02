#pragma once
// Everything under a folder, to compare before and after a program ran beside it.

#include <filesystem>
#include <map>
#include <string>

#include "testing/TempDir.h"

namespace Testing {

// Every entry under `folder` by its relative name: a file's bytes, a link's target after
// "-> ", "/" for a folder.
inline std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> seen;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
        const std::string name = it->path().lexically_relative(folder).string();
        if (it->is_symlink()) {
            seen[name] = "-> " + fs::read_symlink(it->path()).string();
        } else if (it->is_regular_file()) {
            seen[name] = ReadBytes(it->path());
        } else {
            seen[name] = "/";
        }
    }
    return seen;
}

}  // namespace Testing
