/*
 * Moves the editor's state to and from map files, translating between its grids and the flat
 * arrays of the Formats types. Exports build a complete file map first and hand it to the writer.
 * Imports read into a temporary and copy into the state only after the read succeeded, which is
 * what leaves the state unchanged on failure. CellIndex is used in both directions, so cell (x, y)
 * keeps its place in the arrays.
 */
#include "TextureMap/Engine/EditorFiles.h"

#include "Base/Status.h"
#include "Formats/HeightMapFile.h"
#include "Formats/TextureMapFile.h"

#include <memory>

namespace TextureMap {

namespace {

std::unique_ptr<Formats::TextureMap> ToFileMap(const EditorState& state) {
    auto map = std::make_unique<Formats::TextureMap>();
    map->names = state.TSetName;
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            // For example, a set of 259 cast straight to a byte would become 3, a valid slot; here
            // it becomes 255.
            const TextureCell& cell = state.TMap(x, y);
            // Out-of-range values stay out of range here, so the writer's check names them
            // instead of a wrapped byte slipping through.
            map->set[Formats::CellIndex(x, y)] = static_cast<std::uint8_t>(
                cell.TSet >= 0 && cell.TSet < kSlotCount ? cell.TSet : 255);
            map->row[Formats::CellIndex(x, y)] = static_cast<std::uint8_t>(
                cell.TexY >= 0 && cell.TexY < kRowCount ? cell.TexY : 255);
        }
    }
    return map;
}

}  // namespace

Base::Status ExportTextureMap(const EditorState& state, const std::filesystem::path& path) {
    return Formats::WriteTextureMap(path, *ToFileMap(state));
}

bool ImportTextureMap(EditorState& state, const std::filesystem::path& path, std::string& error) {
    auto map = std::make_unique<Formats::TextureMap>();
    map->names = state.TSetName;  // a slot whose name is not found keeps the one it has
    if (const Base::Status read = Formats::ReadTextureMap(path, *map); !read) {
        error = read.text;
        return false;
    }
    // From here on nothing can be refused, so names and cells change together.
    state.TSetName = map->names;
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            state.TMap(x, y) =
                TextureCell{map->set[Formats::CellIndex(x, y)], map->row[Formats::CellIndex(x, y)]};
        }
    }
    return true;
}

bool ImportHeightMap(EditorState& state, const std::filesystem::path& path, std::string& error) {
    auto levels = std::make_unique<Formats::HeightLevels>();
    if (const Base::Status read = Formats::ReadWholeHeightMap(path, *levels); !read) {
        error = read.text;
        return false;
    }
    // Covers 0..199 only; the extra row and column of HMap, which CellGradient reads for edge
    // cells, are not touched.
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            state.HMap(x, y) = static_cast<float>((*levels)[Formats::CellIndex(x, y)]);
        }
    }
    return true;
}

}  // namespace TextureMap
