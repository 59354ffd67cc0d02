/*
 * Tags each scratch folder with the running gtest case, and moves whole files between disk and
 * strings in binary, so NULs and line ends survive unchanged.
 */
#pragma once
// A fresh folder per test, removed afterwards, plus small file helpers for test fixtures.

#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace Testing {

class TempDir : public ScratchFolder {
public:
    TempDir() : ScratchFolder(CurrentTestTag()) {}

private:
    static std::string CurrentTestTag() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Gtest gives null while no test is running, as in SetUpTestSuite; the tag is then "t"
        // instead of "Suite.Name".
        return info ? std::string(info->test_suite_name()) + "." + info->name() : "t";
    }
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, just like an empty file.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace Testing
