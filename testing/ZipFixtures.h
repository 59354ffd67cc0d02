#pragma once
// Archives made on the spot for the tests, hostile ones included, and a listing of every
// file under a folder to show what an extraction wrote.

#include <sys/stat.h>
#include <zip.h>

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

struct Entry {
    Entry(std::string entryName, std::string entryBytes,
          std::optional<std::uint32_t> mode = std::nullopt)
        : name(std::move(entryName)), bytes(std::move(entryBytes)), unixMode(mode) {}
    std::string name;
    std::string bytes;
    std::optional<std::uint32_t> unixMode;  // e.g. S_IFLNK | 0777 for a symbolic link
};

// Writes a ZIP file with the entries as given: libzip stores any name it is handed.
inline void MakeZip(const std::filesystem::path& path, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << "zip_open error " << error;
    for (const Entry& entry : entries) {
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        ASSERT_NE(source, nullptr);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << zip_strerror(archive);
        if (entry.unixMode) {
            ASSERT_EQ(zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                                       ZIP_OPSYS_UNIX, *entry.unixMode << 16),
                      0);
        }
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

// Member names in stored order, read with libzip as the bytes stored (as the unpacker reads
// them: libzip would otherwise take a name that is not UTF-8 for CP437 and convert it).
inline std::vector<std::string> StoredNames(const std::filesystem::path& path) {
    std::vector<std::string> names;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
    }
    zip_discard(archive);
    return names;
}

// Every file and folder under root, as paths relative to it.
inline std::set<std::string> ListTree(const std::filesystem::path& root) {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        paths.insert(std::filesystem::relative(entry.path(), root).string());
    }
    return paths;
}

// Replaces every occurrence of from with to (same length) in the file's bytes: renames a
// member in both its local and central headers without touching its data.
inline void PatchBytes(const std::filesystem::path& path, const std::string& from,
                       const std::string& to) {
    std::string bytes = Testing::ReadBytes(path);
    for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1)) {
        bytes.replace(at, from.size(), to);
    }
    Testing::WriteBytes(path, bytes);
}

}  // namespace Testing
