#pragma once
// Writing the converter's output files so that a failed write never leaves a half-written
// file under the real name: the text goes to a hidden file beside it, which is renamed over
// the real name only once it is complete.

#include <string>
#include <string_view>

// On failure returns false, leaves any earlier file at path as it was and sets reason to
// the system's explanation ("Permission denied", ...).
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& reason);

// Writes bytes to path directly, removing any earlier file first (so that the file system
// need not flush the old file's replacement at once). For side files that are made anew on
// every run, where a half-written file would lose nothing. Returns false with reason set on
// failure.
bool WriteFreshFile(const std::string& path, std::string_view bytes, std::string& reason);
