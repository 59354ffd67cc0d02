/*
 * Builds the folder's name from the running test's name and a random number, and ties the folder's
 * life to the object's scope. The file helpers work in binary mode, so fixtures compare byte for
 * byte.
 */
#pragma once
// A fresh folder per test, removed afterwards, plus small file helpers for test fixtures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace testing_support {

class TempDir {
public:
    TempDir() {
        std::random_device seed;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Outside a running test info is null and the tag is just "t".
        std::string tag = info ? std::string(info->test_suite_name()) + "." + info->name() : "t";
        for (char& c : tag) {
            // Parameterised tests have slashes in their names, which would otherwise turn into
            // nested folders.
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() /
                ("brassvolt-" + tag + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // Owner rights come back first, since a test may have removed them and deletion would then
        // fail. The error code keeps both calls from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
