#pragma once
// The archiver's one job, shared by its window and its command line: hand the level files
// to the archive packer in the order light, texture, height, object and report how it went.

#include <filesystem>
#include <optional>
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
        kRefused,      // the request makes no level (see RefusalOf); nothing was touched
        kPackerError,  // the packer's error flag was set; error holds its text
        kRaised,       // the packer failed outside its error flag (e.g. the final rename)
    };
    Outcome outcome = Outcome::kCreated;
    std::string error;
    std::vector<std::filesystem::path> added;  // the paths handed to the packer, in order

    bool Created() const { return outcome == Outcome::kCreated; }
};

// Why request cannot make an archive the game would load, naming the archive: no level file
// at all, or an archive name with no base name (".dat", "levels/.dat"), which the game would
// neither list nor name a level after. Empty when it can. An empty archive path is left to
// the packer, which reports it in its own words.
std::optional<std::string> RefusalOf(const LevelArchiveRequest& request);

// Builds the archive: a fresh packer, its archive path, both settings 0, each non-empty
// level file in the order light, texture, height, object, then the error flag and release.
// A request RefusalOf refuses never reaches the packer (kRefused, an archive already of that
// name left as it was); other wrong paths reach the packer, which reports them.
LevelArchiveResult BuildLevelArchive(const LevelArchiveRequest& request);

// One warning per level file whose base name differs from the archive's: the game looks for
// "<level>.hmp" and so on inside "<level>.dat", and will not find such a file.
std::vector<std::string> BaseNameWarnings(const LevelArchiveRequest& request);

}  // namespace Archiver
