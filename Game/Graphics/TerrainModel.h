#pragma once
// The loaded level as the graphics engine holds it: the 200 x 200 cells with their texture
// choice and six vertex colours, the 201 x 201 corner heights, the seven texture-set slots,
// and the 30 x 30 window tiles of pre-transformed vertices that are drawn each frame.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/DisplayTypes/DisplayTypes.h"
#include "Platform/Display/Texture.h"

namespace Game::Graphics {

inline constexpr int kMapCells = 200;
inline constexpr int kHeightCorners = 201;
inline constexpr int kWindowTiles = 30;
inline constexpr int kTileVertices = 6;
inline constexpr int kTextureSetSlots = 7;
// 200 - 30: the largest view offset that keeps the window on the map.
inline constexpr int kMaxViewOffset = kMapCells - kWindowTiles;

struct VertexColour {
    float red = 0, green = 0, blue = 0, alpha = 0;
};

struct TerrainCell {
    std::int16_t textureSet = 0;
    std::int16_t tileRow = 0;
    std::array<VertexColour, kTileVertices> colours{};
    // The same colours as the vertices take them (Platform::Display::CreateColorRGB), made
    // when a colour is set rather than for every vertex of every frame.
    std::array<Platform::Display::Color, kTileVertices> packed = {
        0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
};

struct BasePosition {
    float x = 0, y = 0;
};

// Vertices first: a tile is drawn straight from its record.
struct WindowTile {
    std::array<Platform::Display::TLVertex, kTileVertices> vertices{};
    std::array<BasePosition, kTileVertices> base{};
};

struct TextureSetSlot {
    std::string name;
    std::shared_ptr<Platform::Display::Texture> texture;
};

// Offsets of vertex v's corner from its cell: 0 (x, y), 1 (x+1, y), 2 (x, y+1), 3 (x+1, y),
// 4 (x+1, y+1), 5 (x, y+1).
inline constexpr std::array<int, kTileVertices> kCornerDx = {0, 1, 0, 1, 1, 0};
inline constexpr std::array<int, kTileVertices> kCornerDy = {0, 0, 1, 0, 1, 1};

struct TerrainModel {
    TerrainModel();
    // A model of its own with the same heights, cells, sets and window (the sets' textures
    // shared): what a level reload puts back when the new level does not load.
    TerrainModel Copy() const;
    std::unique_ptr<std::array<float, kHeightCorners * kHeightCorners>> heights;
    std::unique_ptr<std::array<TerrainCell, kMapCells * kMapCells>> cells;
    std::array<TextureSetSlot, kTextureSetSlots> sets;
    std::unique_ptr<std::array<WindowTile, kWindowTiles * kWindowTiles>> window;

    float& Height(int x, int y) {
        return (
            *heights)[static_cast<std::size_t>(x) * kHeightCorners + static_cast<std::size_t>(y)];
    }
    TerrainCell& Cell(int x, int y) {
        return (*cells)[static_cast<std::size_t>(x) * kMapCells + static_cast<std::size_t>(y)];
    }
    WindowTile& Tile(int i, int j) {
        return (*window)[static_cast<std::size_t>(i) * kWindowTiles + static_cast<std::size_t>(j)];
    }
};

// A map coordinate as the accessors take it: below 0 reads as 0, 200 or more as 199.
inline int ClampCell(int value) {
    return value < 0 ? 0 : (value >= kMapCells ? kMapCells - 1 : value);
}

}  // namespace Game::Graphics
