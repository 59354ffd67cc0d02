#pragma once
// Saving that never leaves a half-written file under the real name. Standard library only,
// so the formats library and every tool can use it.

#include "Base/FileErrorText.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Base {

// Writes bytes to a temporary file beside path and renames it over path once it is complete
// and flushed. On failure returns false, leaves any earlier file at path untouched, removes
// the temporary file and sets error to a text naming the file and the reason.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error);

}  // namespace Base
