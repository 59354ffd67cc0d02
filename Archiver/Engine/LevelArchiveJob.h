#pragma once
// The archiver's one job, shared by its window and its command line: hand the level files
// to the archive packer in the order light, texture, height, object and report how it went.

#include <filesystem>
#include <string>
#include <vector>

namespace Archiver {

// The five paths exactly as typed or chosen; an empty level file path is not added.
struct LevelArchiveRequest {
    std::filesystem::path output;
    std::filesystem::path light;
    std::filesystem::path height;
    std::filesystem::path texture;
    std::filesystem::path object;
};

struct LevelArchiveResult {
    enum class Outcome {
        kCreated,      // the archive is in place
        kPackerError,  // the packer's error flag was set; error holds its text
        kRaised,       // the packer failed outside its error flag (e.g. the final rename)
    };
    Outcome outcome = Outcome::kCreated;
    std::string error;
    std::vector<std::filesystem::path> added;  // the paths handed to the packer, in order

    bool Created() const { return outcome == Outcome::kCreated; }
};

// Builds the archive: a fresh packer, its archive path, both settings 0, each non-empty
// level file in the order light, texture, height, object, then the error flag and release.
// Nothing is checked beforehand: wrong paths reach the packer, which reports them.
LevelArchiveResult BuildLevelArchive(const LevelArchiveRequest& request);

// One warning per level file whose base name differs from the archive's: the game looks for
// "<level>.hmp" and so on inside "<level>.dat", and will not find such a file.
std::vector<std::string> BaseNameWarnings(const LevelArchiveRequest& request);

}  // namespace Archiver
