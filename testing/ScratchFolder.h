#pragma once
// A fresh folder of its own under the system's temporary folder, removed with everything in
// it when the object goes. Standard C++ only, so that benchmarks as well as tests can use
// it: two runs side by side never share or remove each other's files.

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace Testing {

class ScratchFolder {
public:
    // Named brassvolt-<tag>-<random number>; a name already taken is never reused.
    explicit ScratchFolder(std::string tag) {
        for (char& c : tag) {
            if (c == '/') c = '_';
        }
        std::random_device seed;
        const std::filesystem::path parent = std::filesystem::temp_directory_path();
        do {
            path_ = parent / ("brassvolt-" + tag + "-" + std::to_string(seed()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~ScratchFolder() {
        // A test may have taken the owner's rights away to provoke a failure.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace Testing
