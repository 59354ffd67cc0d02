// The unpacker on arbitrary bytes: it never crashes, and whatever it accepts lands as plain
// files with bare names directly in the target folder, with nothing beside that folder.
#include "Platform/Archive/ArchiveUnpacker.h"
#include "Platform/Archive/MemberName.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Scratch {
    std::filesystem::path root;
    std::filesystem::path archive;
    std::filesystem::path target;
};

const Scratch& Folders() {
    static const Scratch scratch = [] {
        const auto root = std::filesystem::temp_directory_path() /
                          ("brassvolt-archive-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "temp");
        return Scratch{root, root / "level.dat", root / "temp"};
    }();
    return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Scratch& scratch = Folders();
    // Registered after the folders exist, so it runs before they are destroyed.
    static const bool cleanUp = std::atexit([] {
                                    std::error_code ignored;
                                    std::filesystem::remove_all(Folders().root, ignored);
                                }) == 0;
    (void)cleanUp;
    {
        std::ofstream out(scratch.archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Platform::Archive::ArchiveUnpacker unpacker;
    unpacker.SetArchivePath(scratch.archive);
    unpacker.SetTargetDirectory(scratch.target);
    unpacker.SetSetting(0);
    const std::int32_t result = unpacker.ExtractAll("", "");
    if ((result == 0) != unpacker.ErrorText().empty()) std::abort();

    std::size_t inRoot = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.root)) {
        (void)entry;
        ++inRoot;
    }
    if (inRoot != 2) std::abort();  // the archive and the target folder, nothing else
    std::size_t extracted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.target)) {
        const std::string name = entry.path().filename().string();
        if (result != 0 || !entry.is_regular_file() || entry.is_symlink() ||
            !Platform::Archive::IsBareMemberName(name)) {
            std::abort();
        }
        ++extracted;
    }
    if (extracted > Platform::Archive::kMaxMembers) std::abort();
    for (const auto& entry : std::filesystem::directory_iterator(scratch.target)) {
        std::filesystem::remove(entry.path());
    }
    return 0;
}
