/*
 * Gives the running game one folder with a random name under the unpack root, and clears away such
 * folders when they are no longer wanted. Made() holds its path for all the functions here:
 * MakeUnpackFolder sets it, and the two removers empty it. RemoveLeftUnpackFolders works from
 * names instead, using UnpackFolderOwner to read the process id that MakeUnpackFolder wrote into
 * them. Links are checked for before anything is made or deleted, so that work stays out of the
 * places they point to.
 */
#include "Game/Shell/UnpackFolder.h"

#include <cctype>
#include <random>
#include <system_error>
#include <vector>

#include "Base/Leftovers.h"
#include "Base/ProgramDirectory.h"

namespace Game::Shell {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "brassvolt-";

// An empty path means this run has no folder at present.
fs::path& Made() {
    static fs::path folder;
    return folder;
}

std::string RandomPart() {
    static const char kDigits[] = "0123456789abcdef";
    std::random_device random;
    std::string text;
    for (int i = 0; i < 8; ++i) text += kDigits[random() % 16];
    return text;
}

// Looks at the entry itself, not its target. A path that is missing or cannot be examined counts
// as no link.
bool IsLink(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() == fs::file_type::symlink;
}

// What the player is told the unpack root is: "temp/" of the program directory, else the
// folder itself.
std::string RootShown(const fs::path& root) {
    return Base::ProgramDirectoryWritable() ? std::string("temp/") : root.string();
}

}  // namespace

// Reads brassvolt-123-0a1b2c3d as 123: the prefix takes 10 characters, the second dash is at index
// 13, and the length must be 13 + 9 = 22. The id has one to ten digits and the hex letters must be
// lower case. An id of 0 cannot be told from a name that does not match.
long UnpackFolderOwner(const std::string& name) {
    // brassvolt-<digits>-<8 hex digits>
    const std::string prefix = kPrefix;
    if (name.size() < prefix.size() + 10 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::size_t dash = name.find('-', prefix.size());
    if (dash == std::string::npos || dash == prefix.size() || dash > prefix.size() + 10 ||
        name.size() != dash + 9) {
        return 0;
    }
    long id = 0;
    for (std::size_t i = prefix.size(); i < dash; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        id = id * 10 + (name[i] - '0');
    }
    for (std::size_t i = dash + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return 0;
    }
    return id;
}

bool MakeUnpackFolder(fs::path& folder, UnpackFolderFailure& failure) {
    const fs::path root = Base::UnpackRoot();
    std::error_code error;
    // The folder made earlier is used again while it still stands. is_directory follows links, so
    // the folder needs the link test as well.
    if (!Made().empty() && !IsLink(root) && fs::is_directory(Made(), error) && !IsLink(Made())) {
        folder = Made();
        return true;
    }
    Made().clear();
    if (IsLink(root)) {
        failure = {root.string() + ": is a link; the temp folder must be a folder",
                   "the temp folder is a link; it must be a folder"};
        return false;
    }
    // The program directory's temp/ is made again when it has gone.
    if (Base::ProgramDirectoryWritable()) fs::create_directories(root, error);
    // A failure to make the root is dropped here, as making the folder inside it then fails and
    // gives the reason.
    error.clear();
    const std::string prefix = kPrefix + Base::ProcessTag() + "-";
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path candidate = root / (prefix + RandomPart());
        if (fs::create_directory(candidate, error)) {
            // Only this user reads what is unpacked, even in a shared /tmp.
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
            // Recorded once the folder exists, so the removers never get a path that was merely
            // tried.
            Made() = candidate;
            folder = candidate;
            return true;
        }
        if (error != std::errc::file_exists) break;
    }
    failure = {root.string() + ": a folder cannot be made in it: " + error.message(),
               "its files cannot be unpacked into " + RootShown(root)};
    return false;
}

fs::path UnpackFolder() { return Made(); }

void RemoveUnpackFolder() {
    if (Made().empty()) return;
    std::error_code ignored;
    // Not through a link: a folder of ours replaced by one is not followed.
    if (!IsLink(Base::UnpackRoot()) && !IsLink(Made())) fs::remove_all(Made(), ignored);
    // Forgotten even when the deletion failed or was skipped, so the next MakeUnpackFolder starts
    // with a new name.
    Made().clear();
}

void RemoveUnpackFolderIfEmpty() {
    if (Made().empty()) return;
    std::error_code error;
    if (IsLink(Made()) || !fs::is_empty(Made(), error) || error) return;
    // remove, unlike remove_all, refuses a folder that has gained a file since the check. The path
    // is then kept, so RemoveUnpackFolder can still find it.
    if (fs::remove(Made(), error)) Made().clear();
}

void RemoveLeftUnpackFolders() {
    const fs::path root = Base::UnpackRoot();
    if (IsLink(root)) return;
    std::error_code error;
    // Collected first and deleted afterwards, since a directory changed during its listing may or
    // may not show the change.
    std::vector<fs::path> left;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const long owner = UnpackFolderOwner(it->path().filename().string());
        // The name is tested first, so an entry outside the pattern gives owner 0 and goes no
        // further.
        if (owner != 0 && Base::LeftByAGoneProcess(it->path(), owner, true)) {
            left.push_back(it->path());
        }
    }
    for (const fs::path& folder : left) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}

}  // namespace Game::Shell
