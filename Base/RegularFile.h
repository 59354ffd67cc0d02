#pragma once
// Every reader asks this before it opens a file: reading a named pipe waits for a writer that
// may never come, and a device such as /dev/zero never ends, so only a regular file (or a
// link to one) is read at all.

#include "Base/Status.h"

#include <filesystem>

namespace Base {

// Ok when path is a regular file, or when nothing is there (opening it then reports the
// missing file in the reader's own words). Otherwise CannotRead, with a text naming the file
// and what it is instead: "<path>: cannot be read: it is a named pipe, not a regular file".
Status CheckRegularFile(const std::filesystem::path& path);

// What a file that is not a regular one is, for messages: "a folder", "a named pipe",
// "a device", "a socket", "a symbolic link", "something else".
const char* FileKindName(std::filesystem::file_type type);

}  // namespace Base
