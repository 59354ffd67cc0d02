#include "Archiver/Engine/LevelArchiveJob.h"

#include "Platform/Archive/ArchivePacker.h"

#include <exception>

namespace Archiver {

namespace {

// The level files in the order the packer receives them.
std::vector<const std::filesystem::path*> LevelFiles(const LevelArchiveRequest& request) {
    return {&request.light, &request.texture, &request.height, &request.object};
}

}  // namespace

LevelArchiveResult BuildLevelArchive(const LevelArchiveRequest& request) {
    LevelArchiveResult result;
    try {
        Platform::Archive::ArchivePacker packer;
        packer.SetArchivePath(request.output);
        packer.SetFirstSetting(0);
        packer.SetSecondSetting(0);
        for (const std::filesystem::path* file : LevelFiles(request)) {
            if (file->empty()) continue;
            packer.AddFile(*file);
            result.added.push_back(*file);
        }
        if (packer.ErrorFlag() != 0) {
            result.outcome = LevelArchiveResult::Outcome::kPackerError;
            result.error = packer.ErrorText();
            return result;
        }
        if (!packer.Release()) {
            result.outcome = LevelArchiveResult::Outcome::kRaised;
            result.error = packer.ErrorText();
        }
    } catch (const std::exception& failure) {
        result.outcome = LevelArchiveResult::Outcome::kRaised;
        result.error = request.output.string() + ": the archive could not be built: " + failure.what();
    }
    return result;
}

std::vector<std::string> BaseNameWarnings(const LevelArchiveRequest& request) {
    std::vector<std::string> warnings;
    const std::string level = request.output.stem().string();
    for (const std::filesystem::path* file : LevelFiles(request)) {
        if (file->empty()) continue;
        const std::filesystem::path& path = *file;
        if (path.stem().string() != level) {
            warnings.push_back(path.filename().string() + " does not carry the archive's name \"" +
                               level + "\": the game will not find it in " +
                               request.output.filename().string());
        }
    }
    return warnings;
}

}  // namespace Archiver
