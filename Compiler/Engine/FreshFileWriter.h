#pragma once
// Writing the converter's side files. The model file itself is saved whole or not at all
// through Base::ReplaceFileContents.

#include <string>
#include <string_view>

namespace Compiler {

// Writes bytes to path directly, removing any earlier file first (so that the file system
// need not flush the old file's replacement at once). For side files that are made anew on
// every run, where losing the earlier one loses nothing. Returns false with reason set on
// failure, and then leaves no file at path: one that could not be written whole is removed.
bool WriteFreshFile(const std::string& path, std::string_view bytes, std::string& reason);

}  // namespace Compiler
