#pragma once
// The editor's file commands: texture maps in and out, height maps in. Each is all or
// nothing: on failure it returns false with error naming the file and the reason, and the
// editor state is exactly as it was.

#include "Base/Status.h"
#include "TextureMap/Engine/EditorState.h"

#include <filesystem>
#include <string>

namespace TextureMap {

// Writes the seven names and every cell. Refuses, writing nothing, names that would not read
// back (see CheckTextureSetName).
Base::Status ExportTextureMap(const EditorState& state, const std::filesystem::path& path);

// Reads the names and cells. A slot whose bar lies beyond the name search keeps its name. A
// file shorter than its cell section, or with a cell code outside A..G (set) or A..H (row),
// is refused. Loading the strips' pictures is left to the caller.
bool ImportTextureMap(EditorState& state, const std::filesystem::path& path, std::string& error);

// Reads the heights of cells 0..199 into HMap (row and column 200 stay as they are, 0).
// Refuses a file that ends before the last cell (error says how many cells it covered) or
// holds a character below "A", which has no height.
bool ImportHeightMap(EditorState& state, const std::filesystem::path& path, std::string& error);

}  // namespace TextureMap
