#pragma once
// The reading step that the height map and texture map readers share: the file's content
// taken as one unquoted text field.

#include "Base/Status.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace Formats {

// Reads one text field from the start of the file: leading blanks (spaces, tabs) are
// skipped, then the characters up to the first comma, carriage return or line feed, or to
// the end of the file. At most maxChars characters are kept; the rest of the file is never
// read, so a huge file costs no more than a valid one.
//
// Fails, with a text naming the file and the reason, when the file cannot be opened
// (CannotOpen) or read (CannotRead, also for a folder, named pipe or device, which is never
// opened: see Base/RegularFile.h). An empty file gives an empty field and success.
Base::Status ReadTextField(const std::filesystem::path& path, std::size_t maxChars,
                           std::string& field);

}  // namespace Formats
