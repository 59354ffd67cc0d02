// A game frame: the scene update that copies the map model into the terrain window for the
// view offset, and the frame itself (900 tiles, the player's sprite after its own tile, the
// frame counter, the flip).
#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "Base/ProgramDirectory.h"
#include "Base/SafeFileWriter.h"
#include "Platform/Display/Colours.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Core/GameError.h"
#include "Game/Core/ProgramDirectory.h"
#include "Game/Core/SharedEngines.h"

namespace Game::Graphics {
namespace {

// The rim: the window's outer vertices are black, so the terrain fades out at its border.
constexpr bool kFirstColumn[kTileVertices] = {true, false, true, false, false, true};
// Read together, the four tables give each vertex its corner: 0 is first column and first row, 4
// is last column and last row, 1 and 3 share a corner, and so do 2 and 5. They must match the
// vertex order of kCornerDx and kCornerDy.
constexpr bool kFirstRow[kTileVertices] = {true, true, false, true, false, false};
constexpr bool kLastColumn[kTileVertices] = {false, true, false, true, true, false};
constexpr bool kLastRow[kTileVertices] = {false, false, true, false, true, true};

bool OnMap(int a, int b) { return a >= 0 && a < kMapCells && b >= 0 && b < kMapCells; }

}  // namespace

void clsGraphics::FollowPlayer(std::int16_t x, std::int16_t y, std::int16_t quadHeight) {
    const ViewOffset chosen = ChooseViewOffset(
        x, y, ViewOffset{XOffset, YOffset},
        [&](ViewOffset offset) { return PlayerInPicture(x, y, quadHeight, offset); });
    XOffset = static_cast<std::int16_t>(chosen.x);
    YOffset = static_cast<std::int16_t>(chosen.y);
    // A held arrow asks every frame, but the player crosses a cell in several: the window
    // is rebuilt only when the view moved or the model under it changed.
    if (sceneStale_ || sceneOffset_ != chosen) UpdateSceneGAME();
}

// Works out where the tile would stand for an offset that is not in use yet. The window's stored
// vertices still belong to the current view, so the positions are computed from the base positions
// and the map's heights.
bool clsGraphics::PlayerInPicture(std::int16_t x, std::int16_t y, std::int16_t quadHeight,
                                  ViewOffset offset) const {
    const int a = ClampCell(x), b = ClampCell(y);
    const int i = a - offset.x, j = b - offset.y;
    // With 30 tiles a side and an offset of 40, cell 50 is tile 10, while cell 70 would be tile 30
    // and is outside.
    if (i < 0 || i >= kWindowTiles || j < 0 || j >= kWindowTiles) return false;
    TerrainModel& terrain = const_cast<TerrainModel&>(terrain_);
    const WindowTile& tile = terrain.Tile(i, j);
    // Where the scene update puts the tile's vertices, and the quad RenderGAME stands on them.
    std::array<BasePosition, kTileVertices> lifted{};
    for (std::size_t v = 0; v < kTileVertices; ++v) {
        const float height = terrain.Height(a + kCornerDx[v], b + kCornerDy[v]);
        // Screen y grows downwards, so height is subtracted: a base y of 300 with height 20 gives
        // 280.
        lifted[v] = {tile.base[v].x, tile.base[v].y - height};
    }
    auto inside = [this](float px, float py) {
        return px >= 0.0f && px <= static_cast<float>(width_) && py >= 0.0f &&
               py <= static_cast<float>(height_);
    };
    // The quad's two upper corners, using the same vertices 2, 1 and 4 that RenderGAME hands to
    // RenderObject. With vertex 4 at y 90 and a quad 100 tall the top is at -10, so the answer is
    // false.
    bool all = inside(lifted[2].x, lifted[4].y - static_cast<float>(quadHeight)) &&
               inside(lifted[1].x, lifted[4].y - static_cast<float>(quadHeight));
    for (const BasePosition& p : lifted) all = all && inside(p.x, p.y);
    return all;
}

void clsGraphics::UpdateSceneGAME() {
    sceneStale_ = false;
    sceneOffset_ = ViewOffset{XOffset, YOffset};
    const double eighth = 1.0 / 8.0;
    const Platform::Display::Color black = Platform::Display::CreateColorRGB(0, 0, 0);
    for (int i = 0; i < kWindowTiles; ++i) {
        for (int j = 0; j < kWindowTiles; ++j) {
            // Past the map's edge the window reads the edge's cells; RenderGAME does not draw
            // them.
            const int a = std::clamp(XOffset + i, 0, kMapCells - 1);
            const int b = std::clamp(YOffset + j, 0, kMapCells - 1);
            // The map's own edge fades out as the window's does: with the view reaching past
            // the map it is not the window's edge.
            const bool firstColumn = i == 0 || XOffset + i == 0;
            const bool firstRow = j == 0 || YOffset + j == 0;
            const bool lastColumn = i == kWindowTiles - 1 || XOffset + i == kMapCells - 1;
            const bool lastRow = j == kWindowTiles - 1 || YOffset + j == kMapCells - 1;
            const TerrainCell& cell = terrain_.Cell(a, b);
            WindowTile& tile = terrain_.Tile(i, j);
            const double t = static_cast<double>(cell.tileRow) * eighth;
            for (std::size_t v = 0; v < kTileVertices; ++v) {
                Platform::Display::TLVertex& vertex = tile.vertices[v];
                const bool rim = (firstColumn && kFirstColumn[v]) || (firstRow && kFirstRow[v]) ||
                                 (lastColumn && kLastColumn[v]) || (lastRow && kLastRow[v]);
                vertex.color = rim ? black : cell.packed[v];
                vertex.sx = tile.base[v].x;
                vertex.sy = tile.base[v].y - terrain_.Height(a + kCornerDx[v], b + kCornerDy[v]);
                vertex.tu = static_cast<float>(kCornerDx[v]);
                vertex.tv = static_cast<float>(kCornerDy[v] == 0 ? t : t + eighth);
            }
        }
    }
}

void clsGraphics::RenderGAME() {
    using namespace Platform::Display;
    Platform::Display::Device& device = *device_;
    Game::Core::MapObject* player = Game::Core::Views().Object;
    bool ok =
        device.Clear({{0, 0, width_, height_}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0) &&
        device.BeginScene();
    // Neighbouring tiles mostly share a texture set: the device's texture is set again only
    // when the slot changes, or after the player's quad has set its own.
    int slotSet = 0;
    bool slotKnown = false;
    for (int i = 0; ok && i < kWindowTiles; ++i) {
        for (int j = 0; ok && j < kWindowTiles; ++j) {
            if (!OnMap(XOffset + i, YOffset + j)) continue;
            const int slot = terrain_.Cell(XOffset + i, YOffset + j).textureSet;
            // A slot number outside the table draws the tile with its vertex colours alone.
            if (!slotKnown || slot != slotSet) {
                ok = device.SetTexture(0, TextureSetTexture(static_cast<std::int16_t>(slot)));
                slotSet = slot;
                slotKnown = true;
            }
            const WindowTile& tile = terrain_.Tile(i, j);
            ok = ok && device.DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, tile.vertices.data(),
                                            kTileVertices, 0);
            if (ok && player && player->GetObjectX() - XOffset == i &&
                player->GetObjectY() - YOffset == j) {
                player->RenderObject(device, tile.vertices[2].sx, tile.vertices[1].sx,
                                     tile.vertices[4].sy);
                slotKnown = false;
            }
        }
    }
    const std::string notice = GameNotice();
    if (ok && !notice.empty()) DrawNoticeBand();
    ok = ok && device.EndScene();
    if (!ok) throw Game::Core::GameError(0, device.LastError());
    if (!notice.empty()) DrawNoticeText(notice);
    if (showFps_) {
        ++gameFrameCount_;
        if (ReturnTickCount() - gamePeriodStart_ >= 1000) {
            gamePeriodStart_ = ReturnTickCount();
            gameShownRate_ = gameFrameCount_;
            gameFrameCount_ = 0;
        }
        SetTextFont("Verdana", 8, false, false, 255 + 256 * 255 + 65536 * 255);
        if (!display_->DrawText(0, 0, "FPS: " + std::to_string(gameShownRate_))) {
            throw Game::Core::GameError(0, display_->LastError());
        }
    }
    if (screenshotRequested_) SaveScreenshot();
    DrawScreenshotNotice();
    Flip();
}

std::string clsGraphics::ScreenshotNotice() const {
    if (screenshotNotice_.empty() ||
        ReturnTickCount() - screenshotNoticeStart_ >= kScreenshotNoticeMs)
        return {};
    return screenshotNotice_;
}

void clsGraphics::DrawScreenshotNotice() {
    const std::string notice = ScreenshotNotice();
    if (notice.empty()) return;
    // Low on the left, clear of the menu's window and of the corner's texts.
    SetTextFont("Verdana", width_ >= 1024 ? 14 : 10, false, false, kNoticeTextColour);
    if (!display_->DrawText(8, height_ - 60, notice)) {
        throw Game::Core::GameError(0, display_->LastError());
    }
}

void clsGraphics::SaveScreenshot() {
    screenshotRequested_ = false;
    const Platform::Display::Frame frame = display_->ReadBackBuffer();
    QImage image(frame.width, frame.height, QImage::Format_RGB32);
    for (int y = 0; y < frame.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < frame.width; ++x) row[x] = 0xFF000000u | frame.At(x, y);
    }
    // Into the program directory when it is writable, else the user's screenshots folder.
    const std::filesystem::path folder = Base::WrittenFolder(Base::WrittenFiles::Screenshots);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string stamp =
        QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz").toStdString();
    const std::filesystem::path file = folder / ("brassvolt-" + stamp + ".png");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A full disk or a read-only folder loses the picture, never the game. A picture is a new
    // file: one already under the name (another game's, taken in the same millisecond) or a
    // link planted there is left alone.
    std::string failure;
    if (folder.empty()) {
        failure = "there is no screenshots folder (HOME is not set)";
    } else if (error) {
        failure = folder.string() + ": cannot be made: " + error.message();
    } else if (!image.save(&buffer, "PNG")) {
        failure = file.string() + ": the picture cannot be encoded";
    } else if (const Base::Status written = Base::WriteFileWhole(
                   file,
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                   {Base::LinkPolicy::Refuse, false});
               !written) {
        failure = written.text;
    }
    lastScreenshot_ = failure.empty() ? file.string() : "cannot write " + file.string();
    // Never a silent loss: the player learns why the picture is not there.
    if (!failure.empty())
        std::fprintf(stderr, "brassvolt: no screenshot saved: %s\n", failure.c_str());
    const bool saved = failure.empty();
    // Named as the player finds it under the program directory.
    const std::filesystem::path shown = file.lexically_relative(Game::Core::ProgramDirectory());
    const std::string name =
        shown.empty() || shown.native().starts_with("..") ? file.string() : shown.string();
    screenshotNotice_ =
        saved ? "Screenshot saved: " + name : "Screenshot not saved: cannot write " + name;
    screenshotNoticeStart_ = ReturnTickCount();
}

}  // namespace Game::Graphics
