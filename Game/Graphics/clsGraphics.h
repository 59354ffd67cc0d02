#pragma once
// The graphics engine: the game's display and device, the thirteen render options, texture
// building from bitmap files and the millisecond clock. Later parts of the engine (terrain,
// menu drawing) draw through the device it opens.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Display/Device.h"
#include "Platform/Display/Display.h"
#include "Platform/Display/GameWindow.h"
#include "Platform/Display/Texture.h"
#include "Game/Graphics/FrontEndLayout.h"
#include "Game/Graphics/SetupEnumeration.h"
#include "Game/Graphics/TerrainModel.h"
#include "Game/Graphics/ViewOffset.h"

namespace Game::Graphics {

class clsMaths;
class clsXFile;

// The render options by number. The numbers are the engine's interface (the menu and the
// shell set them one at a time), so they never change.
enum class RenderOption : std::int32_t {
    kWidth = 0,
    kHeight = 1,
    kDepth = 2,
    kZBuffer = 3,
    kMinZBits = 4,
    kTripleBuffering = 5,
    kBilinear = 6,
    kAnisotropic = 7,
    kPoint = 8,
    kTextureDepth = 9,
    kVSync = 10,
    kShowFps = 11,
    kKeepCursor = 12,
};

// Every render option, in number order.
inline constexpr RenderOption kRenderOptions[] = {
    RenderOption::kWidth,        RenderOption::kHeight,      RenderOption::kDepth,
    RenderOption::kZBuffer,      RenderOption::kMinZBits,    RenderOption::kTripleBuffering,
    RenderOption::kBilinear,     RenderOption::kAnisotropic, RenderOption::kPoint,
    RenderOption::kTextureDepth, RenderOption::kVSync,       RenderOption::kShowFps,
    RenderOption::kKeepCursor};

// How long the line over the menu stays when no key is pressed.
inline constexpr std::int32_t kMenuNoticeMs = 6000;
// How long "Screenshot saved: NAME" stays over the picture after F12.
inline constexpr std::int32_t kScreenshotNoticeMs = 2000;

class clsGraphics : public SetupEnumeration {
public:
    clsGraphics();
    ~clsGraphics() override;

    // Each option keeps its own storage type (whole numbers are rounded, halves to even, and
    // saturate); booleans read as -1 or 0.
    void SetOptions(RenderOption option, double value);
    double GetOptions(RenderOption option) const;
    // The same by number: a number that names no option changes nothing and reads as 0.
    void SetOptions(std::int32_t option, double value);
    double GetOptions(std::int32_t option) const;

    // 0 reference, 1 RGB software, 2 HAL, 3 T&L HAL; any other code changes nothing.
    void SetRenderDevice(std::int32_t code);
    const std::string& GetRenderDevice() const { return renderDevice_; }

    // The window the display opens on (the game's main window).
    void SetGameWindow(Platform::Display::GameWindow* window) { window_ = window; }

    // Opens the display and device from the options; false (with LastError()) on the first
    // step that fails. No log entry is written.
    bool Initialise(clsMaths& maths);
    // Gives the display back and shows the cursor again.
    bool Terminate();

    // A device texture from `fileName` (empty: a blank one), `width` x `height` (both 0:
    // the file's size), at `depth` bits; key mode 1 keys black, 2 magenta. A file that
    // cannot be read (or a call before Initialise) throws Game::Core::GameError for the caller to
    // handle. A device without a texture format of that depth gets an error log entry and
    // the last format it offers.
    std::shared_ptr<Platform::Display::Texture> CreateTexture(const std::string& fileName,
                                                              std::int32_t width,
                                                              std::int32_t height,
                                                              std::uint8_t depth,
                                                              std::int16_t keyMode);

    std::int32_t ReturnTickCount() const;

    // SetupEnumeration
    bool EnumerateD3DDrivers(std::int32_t SearchFor) override;
    std::string GetHardwareAdapterName() override;
    bool EnumerateDisplayModes(std::int32_t Width, std::int32_t Height,
                               std::int32_t Depth) override;

    // Front end (menu and loading screen drawing).
    bool InitFrontEnd(clsMaths& maths);
    void RenderFRONTEND();
    void ShowLoadingProgress(std::int16_t& progress);
    void RenderGAME();
    void SetTextFont(const std::string& fontName, std::int32_t size, bool underline, bool bold,
                     std::int32_t colour);
    // Rebuilds the entry texts that show the engines' settings (level, difficulty, render
    // options, sound and music).
    void FRONTEND_UpdateMenuText();
    // The logo and menu window quads for the page shown (start of every front-end frame).
    void UpdateMenuWindow();
    // The page shown and its highlighted entry; both survive a level played in between.
    std::int16_t CurrMenu = 0;
    std::int16_t CurrMenuItem = 0;
    const MenuPages& Pages() const { return pages_; }
    // One line over the menu (why a level did not start), shown for kMenuNoticeMs of the
    // clock or until ClearMenuNotice (the next menu key), whichever comes first.
    void ShowMenuNotice(const std::string& text);
    void ClearMenuNotice() { menuNotice_.clear(); }
    // The line shown now: empty when there is none or its time is over.
    std::string MenuNotice() const;
    const MenuWindowQuads& MenuQuads() const { return menuQuads_; }
    // One line over the level being played (a live reload that failed), drawn like the
    // menu's line for kMenuNoticeMs of the clock.
    void ShowGameNotice(const std::string& text);
    std::string GameNotice() const;
    // While set, a level load draws no loading screen: a level reloaded as it plays goes on
    // showing the old level until the new one is there.
    void SetQuietLoading(bool quiet) { quietLoading_ = quiet; }
    // The whole terrain model, to be put back as it was (see TerrainModel::Copy).
    TerrainModel KeepTerrain() const { return terrain_.Copy(); }
    void PutBackTerrain(TerrainModel kept) {
        terrain_ = std::move(kept);
        sceneStale_ = true;
    }

    // The open display and device (nullptr before Initialise).
    Platform::Display::Display* Display() const { return display_.get(); }
    Platform::Display::Device* Device() const { return device_.get(); }
    const std::string& LastError() const { return lastError_; }
    // The mesh object Initialise creates (nullptr before).
    clsXFile* XFile() const { return xFile_.get(); }

    // Terrain model (clsGraphicsTerrain.cpp). Map coordinates are clamped to 0..199;
    // texture set slots outside 0..6 and vertices outside 0..5 read as empty and are not
    // stored.
    float CheckHeight(std::int16_t x, std::int16_t y) const;
    void AlterHeight(float height, std::int16_t x, std::int16_t y);
    void SetVertexColor(std::int16_t x, std::int16_t y, std::int16_t vertex, float red, float green,
                        float blue);
    VertexColour GetVertexColor(std::int16_t x, std::int16_t y, std::int16_t vertex) const;
    // Component 0 the texture set slot, 1 the tile row; any other component does nothing.
    void SetTileTexture(std::int16_t x, std::int16_t y, std::int16_t component, std::int16_t value);
    std::int16_t GetTileTexture(std::int16_t x, std::int16_t y, std::int16_t component) const;
    void SetTextureSet(std::int16_t slot, const std::string& name);
    std::string GetTextureSet(std::int16_t slot) const;
    // The texture built for `slot` (nullptr when none has been built).
    std::shared_ptr<Platform::Display::Texture> TextureSetTexture(std::int16_t slot) const;
    // The current screen position of `vertex` of window tile (i, j); tiles outside the
    // window give (0, 0).
    void GetVertexCoord(float& x, float& y, std::int16_t vertex, std::int16_t i,
                        std::int16_t j) const;
    const WindowTile& GetWindowTile(int i, int j) const;
    // The level's textures, then the terrain window; logs and returns false on failure.
    bool SetupGraphicsForNewLevel();
    // What the last set-up failed on, in a few words for the player ("the texture set
    // rock.bmp cannot be read"); empty after a success.
    const std::string& SetupFailure() const { return setupFailure_; }
    // Colours, black rim, heights and texture coordinates of the window for the view offset.
    void UpdateSceneGAME();
    static Platform::Display::TLVertex RotatePoint(const Platform::Display::TLVertex& point,
                                                   double angle);

    // The map cell shown by window tile (0, 0); the in-game keys set it through FollowPlayer.
    std::int16_t XOffset = 0;
    std::int16_t YOffset = 0;
    // Sets the view offset for the player on cell (x, y), whose quad stands `quadHeight`
    // pixels tall, as ChooseViewOffset picks it (ViewOffset.h), and refreshes the window.
    void FollowPlayer(std::int16_t x, std::int16_t y, std::int16_t quadHeight);
    // Whether, with the view at `offset`, the tile of cell (x, y) and the quad standing on it
    // lie inside the picture (false when the cell is not in the window).
    bool PlayerInPicture(std::int16_t x, std::int16_t y, std::int16_t quadHeight,
                         ViewOffset offset) const;

    // Asks the next RenderGAME or RenderFRONTEND to save its frame under
    // <program directory>/screenshots/.
    void RequestScreenshot() { screenshotRequested_ = true; }
    // "Screenshot saved: NAME" (or why it was not) while it is over the picture, for
    // kScreenshotNoticeMs after the save; empty otherwise. It is drawn after the frame is
    // saved, so it is never in the picture itself.
    std::string ScreenshotNotice() const;
    // The file the last screenshot went to, or the reason it failed.
    const std::string& LastScreenshot() const { return lastScreenshot_; }

private:
    bool Fail(const std::string& text);
    void Flip();

    // Render options in their storage types.
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::uint8_t depth_ = 0;
    bool zBuffer_ = false;
    std::int16_t minZBits_ = 0;
    bool tripleBuffering_ = false;
    bool bilinear_ = false;
    bool anisotropic_ = false;
    bool point_ = false;
    std::uint8_t textureDepth_ = 0;
    bool vsync_ = false;
    bool showFps_ = false;
    bool keepCursor_ = false;

    std::string renderDevice_;
    Platform::Display::GameWindow* window_ = nullptr;
    std::unique_ptr<Platform::Display::Display> display_;
    std::unique_ptr<Platform::Display::Device> device_;
    std::unique_ptr<clsXFile> xFile_;
    bool cursorHidden_ = false;
    std::string lastError_;

    // Frame-rate counter of the front end.
    std::int32_t frameCount_ = 0;
    std::int32_t shownRate_ = 0;
    std::int32_t rateTick_ = 0;

    // Menu pages and artwork.
    MenuPages pages_;
    MenuWindowQuads menuQuads_;
    std::string menuNotice_;
    std::int32_t menuNoticeStart_ = 0;
    std::string gameNotice_;
    std::int32_t gameNoticeStart_ = 0;
    bool quietLoading_ = false;
    // The band and the text of a notice line, inside BeginScene/EndScene and after it.
    void DrawNoticeBand();
    void DrawNoticeText(const std::string& text);
    std::shared_ptr<Platform::Display::Texture> logoTexture_;
    std::shared_ptr<Platform::Display::Texture> windowTopTexture_;
    std::shared_ptr<Platform::Display::Texture> windowMiddleTexture_;
    std::shared_ptr<Platform::Display::Texture> windowBottomTexture_;
    void DrawMenuPage();

    // Terrain window construction, in the order the level set-up runs them.
    bool BuildTerrainWindow();
    void RotateTerrainWindow(std::int32_t angle);
    void SquashTerrainWindow(float factor);
    void OffsetTerrainWindow(std::int16_t dx, std::int16_t dy);
    void Progress(std::int16_t value);
    void SaveScreenshot();
    void DrawScreenshotNotice();

    TerrainModel terrain_;
    // The view offset the window's vertices were last built for, and whether the model under
    // them changed since (see FollowPlayer).
    ViewOffset sceneOffset_{-1, -1};
    bool sceneStale_ = true;
    std::string setupFailure_;
    // Frame-rate counter of the game frames.
    std::int16_t gameFrameCount_ = 0;
    std::int16_t gameShownRate_ = 0;
    std::int32_t gamePeriodStart_ = 0;
    bool screenshotRequested_ = false;
    std::string lastScreenshot_;
    std::string screenshotNotice_;
    std::int32_t screenshotNoticeStart_ = 0;
};

}  // namespace Game::Graphics
