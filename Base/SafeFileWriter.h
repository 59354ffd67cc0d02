#pragma once
// The one way the project saves a file. A save either puts the whole new content in place or
// leaves whatever was there before as it was, even across a power cut:
//
// - a symbolic link at the name is followed to the end of its chain, so the file the link
//   leads to is the one replaced and the link stays a link;
// - the new content goes to a temporary file created exclusively beside that file (in the
//   same folder, so the final step is a rename within one file system), with the old file's
//   permissions (a new file gets 0666 less the umask); it is named ".NAME.<pid>.<n>.part"
//   and locked while it is written, and the first save of a process into a folder removes
//   the temporary files there that killed writers left (see Base/Leftovers.h);
// - what is at the name must be a regular file (or nothing): a folder, a named pipe, a
//   device or a socket is refused ("it is a named pipe, not a regular file") and left as it
//   was;
// - it is flushed to the disk, renamed over the old file, and the folder is flushed, so the
//   new name survives a crash too.
//
// On failure the old file is untouched, the temporary file is gone, and the Status
// (CannotWrite) names the file as the caller gave it and the reason: "<path>: cannot be
// written: <reason>" while the new content is being made, "<path>: cannot be replaced:
// <reason>" when it could not be put in place.

#include "Base/Status.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace Base {

// What to do with a symbolic link found at the name being saved.
enum class LinkPolicy {
    // The file at the end of the link chain is replaced. A link that leads nowhere makes the
    // file it names, as a shell's ">" does: the link was put there to say where the file
    // belongs.
    Follow,
    // The link itself is replaced by the new file; what it pointed to is never touched. For
    // files whose names come from somewhere the user does not control (archive members).
    ReplaceLink,
    // Anything at the name other than a regular file (a link, a folder, a pipe) is refused
    // and left as it was. For the program's own files in its own folders, where a link can
    // only have been planted to make the program write somewhere else.
    Refuse,
};

struct WriteOptions {
    LinkPolicy links = LinkPolicy::Follow;
    // false: the file must not exist yet. It is then created under its own name exclusively
    // (any file or link already at the name is refused, never opened), written, flushed, and
    // removed again when that fails.
    bool replaceExisting = true;
    // false: the file and its folder are not flushed to the disk. Only for scratch files
    // that are read back at once and removed after: a crash leaves them to the sweep of
    // leftovers anyway, and the flush would only wait for the disk (up to tens of ms while
    // other programs write).
    bool flushToDisk = true;
};

// Saves bytes as the whole content of path (see above).
Status WriteFileWhole(const std::filesystem::path& path, std::string_view bytes,
                      const WriteOptions& options = {});

// The same save for content that is made piece by piece, or that has to be ready before a
// later step decides whether it is kept:
//
//   SafeFileWriter writer;
//   if (Status s = writer.Open(path); !s) return s;   // finds a read-only folder now
//   ... writer.Write(piece) ...
//   return writer.Commit();                           // or let the writer go: nothing changes
//
// Several writers may be open at once, each on its own file, and be committed one after the
// other. After a failure the writer is closed and its temporary file removed; every later
// call returns that first failure.
class SafeFileWriter {
public:
    SafeFileWriter() = default;
    ~SafeFileWriter();  // discards what was not committed
    SafeFileWriter(SafeFileWriter&& other) noexcept;
    SafeFileWriter& operator=(SafeFileWriter&& other) noexcept;
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Resolves the name, checks that what is there may be replaced, and creates the temporary
    // file (or, without replaceExisting, the file itself). Discards anything an earlier Open
    // of this writer left uncommitted.
    Status Open(const std::filesystem::path& target, const WriteOptions& options = {});

    // Appends bytes.
    Status Write(std::string_view bytes);

    // Flushes the content to the disk and puts it in place under the target's name.
    Status Commit();

    // Closes and removes the temporary file now; the target stays as it was.
    void Discard();

    bool IsOpen() const { return fd_ >= 0; }
    // The name as given to Open.
    const std::filesystem::path& Target() const { return target_; }

private:
    Status Fail(std::string_view what, const std::error_code& error);

    int fd_ = -1;
    std::filesystem::path target_;     // as the caller named it, for messages
    std::filesystem::path final_;      // the file that is replaced: the end of the link chain
    std::filesystem::path temporary_;  // empty when writing final_ itself
    bool createdTarget_ = false;       // final_ was made by this writer and is not finished
    WriteOptions options_;
    Status failure_;
};

}  // namespace Base
