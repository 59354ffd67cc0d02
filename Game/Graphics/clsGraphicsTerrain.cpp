// The terrain model's accessors and the level set-up: the level's texture sets and the
// projection of the 30 x 30 terrain window onto the screen, done once per level.
#include <cmath>
#include <exception>
#include <filesystem>

#include "Game/Graphics/clsGraphics.h"
#include "Platform/Display/Colours.h"
#include "Game/Core/ProgramDirectory.h"
#include "Game/Core/clsDX7Err.h"

namespace Game::Graphics {
namespace {

// Slot numbers reach this as signed values, so a negative one has to be refused here, before the
// callers cast it to an unsigned array index.
bool ValidSlot(int slot) { return slot >= 0 && slot < kTextureSetSlots; }
bool ValidVertex(int vertex) { return vertex >= 0 && vertex < kTileVertices; }

// A texture set is named by its bare file name inside the textures folder; anything with a
// directory part (or a parent reference) would reach outside it and is refused.
bool BareFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The separators and the colon are looked for by hand because std::filesystem follows the
    // host: on Linux a backslash or a drive colon is an ordinary character, and the filename()
    // comparison below would let such a name pass.
    if (name.find_first_of("/\\:") != std::string::npos) return false;
    return std::filesystem::path(name).filename().string() == name;
}

}  // namespace

// The three tables live on the heap because of their size: 201 x 201 floats alone take 161604
// bytes.
TerrainModel::TerrainModel()
    : heights(std::make_unique<std::array<float, kHeightCorners * kHeightCorners>>()),
      cells(std::make_unique<std::array<TerrainCell, kMapCells * kMapCells>>()),
      window(std::make_unique<std::array<WindowTile, kWindowTiles * kWindowTiles>>()) {
    heights->fill(0.0f);
}

// The tables are held by unique_ptr, so the class has no implicit copy. The new model gets its own
// tables from the constructor and only their contents are copied, so changing a height in one
// model leaves the other alone.
TerrainModel TerrainModel::Copy() const {
    TerrainModel copy;
    *copy.heights = *heights;
    *copy.cells = *cells;
    // The texture pointers in the slots are shared ones: both models refer to the same loaded
    // textures.
    copy.sets = sets;
    *copy.window = *window;
    return copy;
}

// The model's accessors are not const, hence the cast; nothing is written through it.
float clsGraphics::CheckHeight(std::int16_t x, std::int16_t y) const {
    return const_cast<TerrainModel&>(terrain_).Height(ClampCell(x), ClampCell(y));
}

// The window's vertices hold heights already subtracted from their screen positions, so a change
// shows only after UpdateSceneGAME has run again. The stale mark makes the next FollowPlayer do
// that.
void clsGraphics::AlterHeight(float height, std::int16_t x, std::int16_t y) {
    const int cx = ClampCell(x), cy = ClampCell(y);
    sceneStale_ = true;
    terrain_.Height(cx, cy) = height;
    // The map files hold 200 x 200 heights for 201 x 201 corners: the far corners repeat
    // the last ones, so the two far edges end level like the near ones instead of sloping
    // down to 0 into a dark wall.
    constexpr int last = kMapCells - 1, far = kHeightCorners - 1;
    // For example, setting (199, 50) also sets (200, 50), and setting (199, 199) also sets (200,
    // 199), (199, 200) and (200, 200).
    if (cx == last) terrain_.Height(far, cy) = height;
    if (cy == last) terrain_.Height(cx, far) = height;
    if (cx == last && cy == last) terrain_.Height(far, far) = height;
}

void clsGraphics::SetVertexColor(std::int16_t x, std::int16_t y, std::int16_t vertex, float red,
                                 float green, float blue) {
    // A bad vertex number returns before the stale mark, since nothing changes and no rebuild is
    // needed.
    if (!ValidVertex(vertex)) return;
    sceneStale_ = true;
    TerrainCell& cell = terrain_.Cell(ClampCell(x), ClampCell(y));
    const auto v = static_cast<std::size_t>(vertex);
    // The colour is kept twice and both forms must change together: GetVertexColor answers from
    // the floats, while UpdateSceneGAME copies the packed value into the window.
    cell.colours[v] = VertexColour{red, green, blue, 0.0f};
    cell.packed[v] = Platform::Display::CreateColorRGB(red, green, blue);
}

VertexColour clsGraphics::GetVertexColor(std::int16_t x, std::int16_t y,
                                         std::int16_t vertex) const {
    if (!ValidVertex(vertex)) return {};
    VertexColour colour = const_cast<TerrainModel&>(terrain_)
                              .Cell(ClampCell(x), ClampCell(y))
                              .colours[static_cast<std::size_t>(vertex)];
    colour.alpha = 0.0f;
    return colour;
}

// Component 0 is the slot of the texture set, component 1 the row inside that texture; another
// component changes neither. The row picks one eighth of the texture's height, so row 3 spans
// 0.375 to 0.5. The slot is stored as given, and one outside the table is drawn without a texture.
void clsGraphics::SetTileTexture(std::int16_t x, std::int16_t y, std::int16_t component,
                                 std::int16_t value) {
    TerrainCell& cell = terrain_.Cell(ClampCell(x), ClampCell(y));
    sceneStale_ = true;
    if (component == 0) cell.textureSet = value;
    if (component == 1) cell.tileRow = value;
}

std::int16_t clsGraphics::GetTileTexture(std::int16_t x, std::int16_t y,
                                         std::int16_t component) const {
    const TerrainCell& cell = const_cast<TerrainModel&>(terrain_).Cell(ClampCell(x), ClampCell(y));
    if (component == 0) return cell.textureSet;
    if (component == 1) return cell.tileRow;
    return 0;
}

// Only the name is recorded. The slot keeps its present texture until SetupGraphicsForNewLevel
// loads the new one, so the names must be set before that call.
void clsGraphics::SetTextureSet(std::int16_t slot, const std::string& name) {
    if (ValidSlot(slot)) terrain_.sets[static_cast<std::size_t>(slot)].name = name;
}

std::string clsGraphics::GetTextureSet(std::int16_t slot) const {
    return ValidSlot(slot) ? terrain_.sets[static_cast<std::size_t>(slot)].name : std::string();
}

// The result is null for a slot outside the table as well as for one without a loaded texture.
std::shared_ptr<Platform::Display::Texture> clsGraphics::TextureSetTexture(
    std::int16_t slot) const {
    return ValidSlot(slot) ? terrain_.sets[static_cast<std::size_t>(slot)].texture : nullptr;
}

// The answer is the vertex as drawn, already lifted by the terrain height. i and j count tiles of
// the window, not of the map, and numbers out of range give (0, 0).
void clsGraphics::GetVertexCoord(float& x, float& y, std::int16_t vertex, std::int16_t i,
                                 std::int16_t j) const {
    x = 0.0f;
    y = 0.0f;
    if (!ValidVertex(vertex) || i < 0 || j < 0 || i >= kWindowTiles || j >= kWindowTiles) return;
    const Platform::Display::TLVertex& v =
        GetWindowTile(i, j).vertices[static_cast<std::size_t>(vertex)];
    x = v.sx;
    y = v.sy;
}

// The indices are passed on unchecked, so the caller keeps both within the window, as
// GetVertexCoord does.
const WindowTile& clsGraphics::GetWindowTile(int i, int j) const {
    return const_cast<TerrainModel&>(terrain_).Tile(i, j);
}

void clsGraphics::Progress(std::int16_t value) {
    // Without an open device (the model on its own) there is no loading screen to update.
    if (device_) ShowLoadingProgress(value);
}

// Failures thrown while loading or building are caught, logged and turned into false.
// setupFailure_ is set before each step that may fail, so it already names the right cause when an
// exception arrives.
bool clsGraphics::SetupGraphicsForNewLevel() {
    bool ok = false;
    Game::Core::CurrentError current;
    setupFailure_ = "the terrain cannot be built";
    try {
        for (std::int16_t slot = 0; slot < kTextureSetSlots; ++slot) {
            TextureSetSlot& set = terrain_.sets[static_cast<std::size_t>(slot)];
            if (!set.name.empty()) {
                setupFailure_ = "the texture set " + set.name + " cannot be read";
                if (!BareFileName(set.name)) {
                    setupFailure_ =
                        "the texture set " + set.name + " is not in the textures folder";
                    // This is caught further down in the same method, so a bad name takes the same
                    // way out as an unreadable file.
                    throw Game::Core::GameError(
                        0, "texture set \"" + set.name + "\" is not a file in the textures folder");
                }
                const std::filesystem::path file =
                    Game::Core::ProgramDirectory() / "textures" / set.name;
                // The texture is a strip of eight tiles of 32 rows each, which is why
                // UpdateSceneGAME steps by eighths.
                set.texture = CreateTexture(file.string(), 32, 256, textureDepth_, 0);
                setupFailure_ = "the terrain cannot be built";
            }
            // Slots without a name report progress too: slot 0 gives 50, slot 3 gives 62.
            Progress(static_cast<std::int16_t>(50 + 4 * slot));
        }
        Progress(75);
        ok = BuildTerrainWindow();
    } catch (const Game::Core::GameError& error) {
        current = {error.Number(), error.what()};
    } catch (const std::exception& error) {
        current = {0, error.what()};
    }
    if (ok) {
        setupFailure_.clear();
        return true;
    }
    // The entry says why, as the menu does, even when nothing was thrown.
    if (current.description.empty()) current.description = setupFailure_;
    Game::Core::clsDX7Err log;
    std::string path = Game::Core::ErrorLogBasePath().string();
    // A log that cannot be written ends the game through the start-up routine's handler.
    log.OutPutErrors(0, path, "CGraphics::SetupGraphicsForNewLevel", current);
    return false;
}

// Lays out a flat square grid and turns it into the slanted diamond on the screen. The grid is
// written afresh each time, so the steps do not add up from level to level. Their order matters:
// the turn is about the origin, so the shift to the screen's middle comes last.
bool clsGraphics::BuildTerrainWindow() {
    Progress(79);
    // The side of a tile before the turn. At a width of 960 it is 32; the turned grid then reaches
    // about 679 pixels to either side of the middle and so overlaps both screen borders.
    const float s = static_cast<float>(width_) / 30.0f;
    for (int i = 0; i < kWindowTiles; ++i) {
        for (int j = 0; j < kWindowTiles; ++j) {
            WindowTile& tile = terrain_.Tile(i, j);
            for (int v = 0; v < kTileVertices; ++v) {
                Platform::Display::TLVertex& vertex = tile.vertices[static_cast<std::size_t>(v)];
                vertex.sx = s * static_cast<float>(i + kCornerDx[static_cast<std::size_t>(v)]);
                vertex.sy = s * static_cast<float>(j + kCornerDy[static_cast<std::size_t>(v)]);
                // The vertices are already in screen space; a constant depth and rhw keep
                // perspective out of the texture mapping.
                vertex.sz = 1.0f;
                vertex.rhw = 1.0f;
                vertex.specular = 1;
            }
        }
    }
    Progress(83);
    RotateTerrainWindow(45);
    Progress(87);
    SquashTerrainWindow(0.6f);
    Progress(91);
    OffsetTerrainWindow(static_cast<std::int16_t>(std::lrint(width_ / 2.0)),
                        static_cast<std::int16_t>(std::lrint(height_ / 6.0)));
    Progress(95);
    // The flat positions are saved before UpdateSceneGAME runs, because it computes every sx and
    // sy from base. Lifting the vertices in place would add the heights again at each rebuild.
    for (auto& tile : *terrain_.window) {
        for (std::size_t v = 0; v < kTileVertices; ++v) {
            tile.base[v] = {tile.vertices[v].sx, tile.vertices[v].sy};
        }
    }
    Progress(100);
    UpdateSceneGAME();
    return true;
}

// Only sx and sy of the result are filled and the rest is zero, so callers copy just these two.
// The angle is in degrees; with y pointing down a positive one turns clockwise, and (100, 0)
// turned by 45 becomes about (70.7, 70.7).
Platform::Display::TLVertex clsGraphics::RotatePoint(const Platform::Display::TLVertex& point,
                                                     double angle) {
    const double a = angle * (4.0 * std::atan(1.0)) / 180.0;
    Platform::Display::TLVertex rotated{};
    rotated.sx = static_cast<float>(point.sx * std::cos(a) - point.sy * std::sin(a));
    rotated.sy = static_cast<float>(point.sx * std::sin(a) + point.sy * std::cos(a));
    return rotated;
}

void clsGraphics::RotateTerrainWindow(std::int32_t angle) {
    for (auto& tile : *terrain_.window) {
        for (auto& vertex : tile.vertices) {
            const Platform::Display::TLVertex rotated = RotatePoint(vertex, angle);
            vertex.sx = rotated.sx;
            vertex.sy = rotated.sy;
        }
    }
}

// The factor is the share of the height taken away, not the share kept: y becomes y * (1 - factor)
// + s * factor. With s = 32 and factor 0.6, y = 100 gives 40 + 19.2 = 59.2.
void clsGraphics::SquashTerrainWindow(float factor) {
    const float s = static_cast<float>(width_) / 30.0f;
    for (auto& tile : *terrain_.window) {
        for (auto& vertex : tile.vertices) {
            const float lowered = vertex.sy * factor - s * factor;
            vertex.sy = vertex.sy - lowered;
        }
    }
}

void clsGraphics::OffsetTerrainWindow(std::int16_t dx, std::int16_t dy) {
    for (auto& tile : *terrain_.window) {
        for (auto& vertex : tile.vertices) {
            vertex.sx += static_cast<float>(dx);
            vertex.sy += static_cast<float>(dy);
        }
    }
}

}  // namespace Game::Graphics
