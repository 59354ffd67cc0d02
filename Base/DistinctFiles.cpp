/*
 * Decides whether two paths lead to one file, and turns a clash between a command's files into a
 * CannotWrite status. IsSameFile follows links first, then compares the files themselves or, when
 * neither exists, their names and folders. CheckDistinctFiles applies it to each output against
 * the inputs and the earlier outputs. ReadFiles keeps one path per kind and passes the other kinds
 * to that check as inputs.
 */
#include "Base/DistinctFiles.h"

#include "Base/FileErrorText.h"

#include <system_error>

namespace Base {

namespace fs = std::filesystem;

namespace {

// As the safe writer does: a chain of links is followed to the name it ends at, which may not
// exist yet. Linux gives up after 40 links in a row; so does this.
fs::path EndOfLinks(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code code;
        // A name that does not exist is no link, so a dangling chain ends here with the missing
        // target as its result.
        if (!fs::is_symlink(fs::symlink_status(path, code)) || code) break;
        const fs::path next = fs::read_symlink(path, code);
        if (code) break;
        // A relative target counts from the link's own folder, not the working folder: maps/a
        // pointing to b becomes maps/b.
        path = next.is_absolute()
                   ? next
                   : (path.has_parent_path() ? path.parent_path() : fs::path(".")) / next;
    }
    return path;
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

}  // namespace

bool IsSameFile(const fs::path& a, const fs::path& b) {
    if (a.empty() || b.empty()) return false;
    const fs::path endA = EndOfLinks(a);
    const fs::path endB = EndOfLinks(b);
    std::error_code codeA, codeB;
    const bool hasA = fs::exists(fs::symlink_status(endA, codeA));
    const bool hasB = fs::exists(fs::symlink_status(endB, codeB));
    if (hasA && hasB) {
        std::error_code code;
        return fs::equivalent(endA, endB, code) && !code;
    }
    // A file that exists cannot be the one that is still missing.
    if (hasA || hasB) return false;
    // Neither is there yet: one file once written when both names sit in one folder.
    if (endA.filename() != endB.filename() || endA.filename().empty()) return false;
    // Comparing the folders on disk rather than as text makes "a" and "./a" match. Folders that
    // cannot be compared count as different.
    std::error_code code;
    return fs::equivalent(FolderOf(endA), FolderOf(endB), code) && !code;
}

Status CheckDistinctFiles(const std::vector<NamedFile>& inputs,
                          const std::vector<NamedFile>& outputs) {
    for (std::size_t o = 0; o < outputs.size(); ++o) {
        const NamedFile& output = outputs[o];
        if (output.path.empty()) continue;
        for (const NamedFile& input : inputs) {
            if (!IsSameFile(output.path, input.path)) continue;
            return {StatusCode::CannotWrite,
                    FileError(output.path, "cannot be written: it is the same file as " +
                                               input.role + " " + input.path.string() +
                                               ", which this command reads")};
        }
        // Looking only at earlier outputs tests each pair once, and the later one of a pair is
        // named as the one that cannot be written.
        for (std::size_t other = 0; other < o; ++other) {
            if (!IsSameFile(output.path, outputs[other].path)) continue;
            return {
                StatusCode::CannotWrite,
                FileError(output.path,
                          "cannot be written: it is the same file as " + outputs[other].role + " " +
                              outputs[other].path.string() + ", which this command writes too")};
        }
    }
    return Status::Success();
}

void ReadFiles::Remember(const std::string& kind, const fs::path& path) {
    for (NamedFile& file : files_) {
        if (file.role == kind) {
            file.path = path;
            return;
        }
    }
    files_.push_back({kind, path});
}

Status ReadFiles::CheckSave(const std::string& kind, const fs::path& path) const {
    std::vector<NamedFile> others;
    for (const NamedFile& file : files_) {
        // The article makes the message read "the same file as the height map ...".
        if (file.role != kind) others.push_back({"the " + file.role, file.path});
    }
    return CheckDistinctFiles(others, {{kind, path}});
}

}  // namespace Base
