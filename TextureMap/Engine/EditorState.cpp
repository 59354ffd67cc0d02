#include "TextureMap/Engine/EditorState.h"

#include <memory>

namespace TextureMap {

void ClearMap(EditorState& state) { state.TMap.Fill(TextureCell{state.CurTSet, state.CurTexY}); }

bool PaintCell(EditorState& state, int x, int y) {
    if (x < 0 || x >= Formats::kMapSize || y < 0 || y >= Formats::kMapSize) return false;
    state.TMap(x, y) = TextureCell{state.CurTSet, state.CurTexY};
    return true;
}

bool CheckTextureSetName(int slot, const std::string& name, std::string& error) {
    // The file format's own check is the authority on what reads back; a map holding only
    // this name asks it about the name alone.
    auto probe = std::make_unique<Formats::TextureMap>();
    probe->names[static_cast<std::size_t>(slot)] = name;
    const Base::Status check = Formats::CheckTextureMap(*probe);
    if (!check) error = check.text;
    return check.ok();
}

}  // namespace TextureMap
