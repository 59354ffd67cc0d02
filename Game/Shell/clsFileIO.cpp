/*
 * Builds the list of level archives from the level folders and keeps the number of the current
 * one. Initialise fills levels_ and puts currLevel_ back to 1; until it has run, the list is
 * empty. Entries count from 1 and pass through Clamp before they index levels_, so a number out of
 * range picks the nearest level instead of failing. The destructor removes the unpack folder.
 */
#include "Game/Shell/clsFileIO.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "Base/ProgramDirectory.h"
#include "Game/Shell/UnpackFolder.h"
#include "Game/Core/clsDX7Err.h"

namespace Game::Shell {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string LevelNameOf(const std::string& fileName) {
    // "Castle.DAT" gives "Castle"; a file called just ".dat" has no name left and is refused.
    if (fileName.size() <= 4 || Lower(fileName.substr(fileName.size() - 4)) != ".dat") return {};
    return fileName.substr(0, fileName.size() - 4);
}

bool LevelListedBefore(const std::string& a, const std::string& b) { return Lower(a) < Lower(b); }

bool clsFileIO::Initialise() {
    levels_.clear();
    currLevel_ = 1;
    // What a killed game left: its own unpack folder, nothing else.
    RemoveLeftUnpackFolders();
    // The user's levels come first, so their copy of a name is the one listed.
    const std::vector<std::filesystem::path> folders = Base::LevelFolders();
    bool listed = false;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        std::filesystem::directory_iterator it(folder, error);
        // A folder that cannot be opened is passed over; Initialise fails on this account when
        // none can be listed.
        if (error) continue;
        listed = true;
        for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            std::string fileName = it->path().filename().string();
            std::string name = LevelNameOf(fileName);
            if (name.empty()) continue;
            // Names are compared with their case, so "Castle" and "castle" are both listed, while
            // a second "Castle" is dropped.
            if (std::any_of(levels_.begin(), levels_.end(),
                            [&](const Level& level) { return level.name == name; })) {
                continue;
            }
            // Braces evaluate from left to right, so the key is made from name before name is
            // moved away.
            levels_.push_back({Lower(name), std::move(name), std::move(fileName), it->path()});
        }
    }
    if (!listed) return false;
    // The order a player finds in the list: by name, whatever the case of its letters (and
    // the listing of the folder, which differs between file systems, plays no part).
    std::sort(levels_.begin(), levels_.end(), [](const Level& a, const Level& b) {
        // The file name settles equal keys, so Castle.dat comes before castle.dat on every run.
        return a.key != b.key ? a.key < b.key : a.fileName < b.fileName;
    });
    // Entries are 16-bit and LevelCount casts to that type, so the list stops at 32767. Cutting
    // after the sort drops the last names.
    if (levels_.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
        levels_.resize(static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()));
    }
    return !levels_.empty();
}

clsFileIO::~clsFileIO() { RemoveUnpackFolder(); }

std::filesystem::path clsFileIO::LevelArchive(std::int16_t Entry) const {
    Entry = Clamp(Entry);
    if (levels_.empty()) return {};
    return levels_[static_cast<std::size_t>(Entry - 1)].archive;
}

// With three levels, 0 becomes 1 and 7 becomes 3. With none, 5 becomes 0 but 0 becomes 1, so
// callers must test for an empty list before indexing.
std::int16_t clsFileIO::Clamp(std::int16_t entry) const {
    if (entry <= 0) return 1;
    if (entry > LevelCount()) return LevelCount();
    return entry;
}

std::string clsFileIO::QueryLevelList(std::int16_t& Entry) const {
    Entry = Clamp(Entry);
    if (levels_.empty()) return {};
    return levels_[static_cast<std::size_t>(Entry - 1)].name;
}

std::string clsFileIO::LevelFileName(std::int16_t Entry) const {
    Entry = Clamp(Entry);
    if (levels_.empty()) return {};
    return levels_[static_cast<std::size_t>(Entry - 1)].fileName;
}

// The caller's variable is corrected too, so it agrees with currLevel_ afterwards.
void clsFileIO::SetCurrentLevel(std::int16_t& Entry) {
    Entry = Clamp(Entry);
    currLevel_ = Entry;
}

}  // namespace Game::Shell
