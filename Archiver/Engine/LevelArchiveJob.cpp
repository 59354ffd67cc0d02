/*
 * Checks a request for a level archive, packs its files and reports the outcome as a value instead
 * of an exception. Refusal, warnings and packing share LevelFiles for the order of the files and
 * LevelName for the level's name, so the three cannot disagree. BuildLevelArchive repeats the
 * refusal check itself, so a caller that skips RefusalOf still cannot reach the packer with a
 * refused request.
 */
#include "Archiver/Engine/LevelArchiveJob.h"

#include "Base/DistinctFiles.h"
#include "Base/FileErrorText.h"
#include "Platform/Archive/ArchivePacker.h"

#include <exception>

namespace Archiver {

namespace {

// The level files in the order the packer receives them.
std::vector<const std::filesystem::path*> LevelFiles(const LevelArchiveRequest& request) {
    // The pointers lead into request, which must outlive the returned vector. Texture comes before
    // height here, unlike in the struct, and this order decides both the order in the archive and
    // the order of the warnings.
    return {&request.light, &request.texture, &request.height, &request.object};
}

// The level an archive holds, as the game names it: the archive's file name without its
// last extension. Unlike path::stem, ".dat" gives no name at all rather than ".dat".
std::string LevelName(const std::filesystem::path& archive) {
    const std::string name = archive.filename().string();
    // Only the last dot counts: "hill.v2.dat" gives "hill.v2", "hill" stays whole, and ".dat" has
    // its dot at 0 and gives an empty name.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool HasLevelFile(const LevelArchiveRequest& request) {
    for (const std::filesystem::path* file : LevelFiles(request)) {
        if (!file->empty()) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> RefusalOf(const LevelArchiveRequest& request) {
    // This must come first: an empty path also has no file name and no base name, so a later check
    // would refuse it before the packer could report it.
    if (request.output.empty()) return std::nullopt;
    // A path that ends in a separator, such as "levels/", has no file name part.
    if (!request.output.has_filename()) {
        return Base::FileError(request.output, "names a folder, not an archive file");
    }
    const std::string level = LevelName(request.output);
    // The search finds nothing in an empty name or in one made of dots alone, so ".dat" (name "")
    // and "..dat" (name ".") are both refused.
    if (level.find_first_not_of('.') == std::string::npos) {
        return Base::FileError(request.output,
                               "the archive's name has no base name before its extension; the game "
                               "names a level after it (hill.dat holds the level hill)");
    }
    // Renaming the finished archive over one of its own files would destroy that file.
    if (const Base::Status apart = Base::CheckDistinctFiles({{"the light map", request.light},
                                                             {"the height map", request.height},
                                                             {"the texture map", request.texture},
                                                             {"the object map", request.object}},
                                                            {{"the archive", request.output}});
        !apart) {
        return apart.text;
    }
    if (!HasLevelFile(request)) {
        return Base::FileError(request.output,
                               "no level file to pack: give at least one of the light, height, "
                               "texture and object maps");
    }
    return std::nullopt;
}

LevelArchiveResult BuildLevelArchive(const LevelArchiveRequest& request) {
    LevelArchiveResult result;
    if (std::optional<std::string> refusal = RefusalOf(request)) {
        result.outcome = LevelArchiveResult::Outcome::kRefused;
        result.error = std::move(*refusal);
        return result;
    }
    try {
        Platform::Archive::ArchivePacker packer;
        packer.SetArchivePath(request.output);
        packer.SetFirstSetting(0);
        packer.SetSecondSetting(0);
        for (const std::filesystem::path* file : LevelFiles(request)) {
            // An empty path means that the user left this map out, which is no error as long as
            // another one is given.
            if (file->empty()) continue;
            packer.AddFile(*file);
            // Recorded as soon as the file is handed over, before the error flag is read, so after
            // a failure the list can hold files that are in no archive.
            result.added.push_back(*file);
        }
        // The flag is read once, after the last file, and a set flag returns without calling
        // Release.
        if (packer.ErrorFlag() != 0) {
            result.outcome = LevelArchiveResult::Outcome::kPackerError;
            result.error = packer.ErrorText();
            return result;
        }
        // Release is the last step and can fail although the error flag was clear, hence its own
        // outcome.
        if (!packer.Release()) {
            result.outcome = LevelArchiveResult::Outcome::kRaised;
            result.error = packer.ErrorText();
        }
    } catch (const std::exception& failure) {
        // Exceptions from the packer or from path handling end here, so callers have only the
        // result to inspect.
        result.outcome = LevelArchiveResult::Outcome::kRaised;
        result.error =
            request.output.string() + ": the archive could not be built: " + failure.what();
    }
    return result;
}

std::vector<std::string> BaseNameWarnings(const LevelArchiveRequest& request) {
    std::vector<std::string> warnings;
    const std::string level = LevelName(request.output);
    for (const std::filesystem::path* file : LevelFiles(request)) {
        if (file->empty()) continue;
        const std::filesystem::path& path = *file;
        // The comparison is exact, including case: for hill.dat, "hill.hmp" passes while
        // "Hill.hmp" and "valley.hmp" each get a warning.
        if (path.stem().string() != level) {
            warnings.push_back(path.filename().string() + " does not carry the archive's name \"" +
                               level + "\": the game will not find it in " +
                               request.output.filename().string());
        }
    }
    return warnings;
}

}  // namespace Archiver
