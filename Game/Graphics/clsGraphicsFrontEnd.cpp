// The front end's drawing: the menu pages over the tunnel backdrop, their texts from the
// engines' settings, the loading screen and the text font.
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "Platform/Display/Colours.h"
#include "Game/Graphics/clsFrontEnd3D.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Core/GameError.h"
#include "Game/Core/SharedEngines.h"
#include "Game/Core/ProgramDirectory.h"

namespace Game::Graphics {
namespace {

// The rights and credit lines of the about page and the corner.
constexpr const char* kRightsNotice = "(c) 2026 Kestrelworks. All rights reserved.";
constexpr const char* kCornerNotice = "(c) 2026 Kestrelworks Ltd.";
// Each line fits the about page's window at every display width.
constexpr const char* kCredits[] = {
    "Programming: Kestrelworks engine team", "Terrain and lighting tools: Kestrelworks",
    "Artwork: Kestrelworks art pipeline",    "Levels: four demo landscapes",
    "Fonts: the DejaVu fonts team",          "Built with SDL2, OpenGL, Qt and libzip",
    "Thanks for playing the demo!",
};

// Turns a device call that returned false into a GameError carrying the device's error text, so a
// drawing method stops at its first failing call and the error passes to its caller.
void Check(bool ok, Platform::Display::Device& device) {
    if (!ok) throw Game::Core::GameError(0, device.LastError());
}

}  // namespace

// Needs the device that Initialise opens and the width and texture depth already set as options. A
// GameError from a texture that cannot be built ends here as false; members assigned before that
// point keep their new values.
bool clsGraphics::InitFrontEnd(clsMaths& /*maths*/) {
    if (!device_) return false;
    try {
        UpdateMenuWindow();
        const auto textures = Game::Core::ProgramDirectory() / "textures";
        // Key mode 2 makes magenta see-through in the logo and in the top and bottom strips; the
        // middle strip is loaded with mode 0, without a key.
        logoTexture_ = CreateTexture((textures / "Logo.bmp").string(), 256, 128, textureDepth_, 2);
        windowTopTexture_ =
            CreateTexture((textures / "WindowTop.bmp").string(), 256, 16, textureDepth_, 2);
        windowMiddleTexture_ =
            CreateTexture((textures / "WindowMiddle.bmp").string(), 256, 8, textureDepth_, 0);
        windowBottomTexture_ =
            CreateTexture((textures / "WindowBottom.bmp").string(), 256, 16, textureDepth_, 2);
        pages_ = BuildMenuPages(width_);
        // A first layout under the logo; every frame rebuilds it for the page shown.
        menuQuads_ = MenuWindowLayout(width_, WindowSize{256, 300});
        // Runs after BuildMenuPages, because replacing the pages also discards the setting texts
        // written into them earlier.
        FRONTEND_UpdateMenuText();
        return true;
    } catch (const Game::Core::GameError&) {
        return false;
    }
}

// Rewrites only the Text of single entries and leaves the rest of each entry alone. Every engine
// is optional: when its pointer is null, the entries that depend on it keep the text they had.
void clsGraphics::FRONTEND_UpdateMenuText() {
    // Builds the pages on first use, so the entries indexed below exist even if this runs before
    // InitFrontEnd.
    if (pages_[0].empty()) pages_ = BuildMenuPages(width_);
    auto set = [this](int page, int entry, std::string text) {
        pages_[static_cast<std::size_t>(page)][static_cast<std::size_t>(entry)].Text =
            std::move(text);
    };
    const Game::Core::SharedEngines& e = Game::Core::Engines();
    const Game::Core::FrontEndViews& v = Game::Core::Views();
    if (e.FileIO) {
        std::int16_t current = e.FileIO->GetCurrentLevel();
        set(1, 0, "Level: " + e.FileIO->QueryLevelList(current));
    }
    if (v.BotAI) {
        static constexpr const char* kDifficulty[] = {"Difficulty: Easy", "Difficulty: Medium",
                                                      "Difficulty: Hard", "Difficulty: Impossible"};
        const std::int32_t d = v.BotAI->GetDifficulty();
        // Difficulty 2, for example, gives "Difficulty: Hard". A value outside 0..3 would index
        // past the table, so it leaves the entry unchanged.
        if (d >= 0 && d <= 3) set(1, 3, kDifficulty[d]);
    }
    set(2, 2, tripleBuffering_ ? "Tripple Buffering: Enabled" : "Tripple Buffering: Disabled");
    set(2, 3, vsync_ ? "Monitor VSync: Enabled" : "Monitor VSync: Disabled");
    // The three filter flags are separate options and may be set together. The last match wins, so
    // bilinear and anisotropic both set shows "Anisotropic"; with none set the old text stays.
    if (point_) set(2, 4, "Texture Filter: Point");
    if (bilinear_) set(2, 4, "Texture Filter: Bilinear");
    if (anisotropic_) set(2, 4, "Texture Filter: Anisotropic");
    set(2, 5, textureDepth_ == 16 ? "Texture Depth: 16 bit" : "Texture Depth: 32 bit");
    if (v.Sound) {
        set(3, 0, v.Sound->GetSoundEnable() ? "Sound Effects: On" : "Sound Effects: Off");
    }
    if (v.Music) set(3, 1, v.Music->GetMusicStatus() ? "Music: On" : "Music: Off");
    if (v.Sound) {
        set(3, 2, "Sound Volume: " + std::to_string(v.Sound->GetSoundVolume()) + "%");
    }
    if (v.Music) set(3, 3, "Music Volume: " + std::to_string(v.Music->GetMusicVolume()) + "%");
    if (v.Sound) {
        set(3, 4,
            v.Sound->GetSoundQuality() == 2 ? "Sound Quality: Stereo" : "Sound Quality: Mono");
        set(3, 5, v.Sound->GetSoundDepth() == 16 ? "Sound Depth: 16 bit" : "Sound Depth: 8 bit");
    }
    if (v.Music) {
        // By play mode: 0 random track, 1 looping, 2 random repeat, 3 play in order.
        static constexpr const char* kMusicType[] = {
            "Music Type: Random Track", "Music Type: Looping", "Music Type: Random Repeat",
            "Music Type: Play In Order"};
        const std::int32_t mode = v.Music->GetMusicPlayMode();
        if (mode >= 0 && mode <= 3) set(3, 6, kMusicType[mode]);
    }
}

// Replaces any earlier line and restarts its time, so a second notice gets the full kMenuNoticeMs.
void clsGraphics::ShowMenuNotice(const std::string& text) {
    menuNotice_ = text;
    menuNoticeStart_ = ReturnTickCount();
}

void clsGraphics::ShowGameNotice(const std::string& text) {
    gameNotice_ = text;
    gameNoticeStart_ = ReturnTickCount();
}

// The age is checked on reading and the text itself is not erased: 5999 ms after the start the
// line is still returned, at 6000 ms the result is empty.
std::string clsGraphics::GameNotice() const {
    if (gameNotice_.empty() || ReturnTickCount() - gameNoticeStart_ >= kMenuNoticeMs) return {};
    return gameNotice_;
}

// Must run between BeginScene and EndScene. With no texture bound, the strip of four vertices is
// drawn from its vertex data alone, not with the last menu texture.
void clsGraphics::DrawNoticeBand() {
    using namespace Platform::Display;
    Platform::Display::Device& d = *device_;
    const NoticeLayout layout = MenuNoticeLayout(width_, height_);
    Check(d.SetTexture(0, nullptr), d);
    Check(d.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, layout.band.data(), 4, 0), d);
}

// Uses the same MenuNoticeLayout as the band, so text and band line up. It changes the display's
// current font and colour, which stay in force for whatever text is drawn next.
void clsGraphics::DrawNoticeText(const std::string& text) {
    const NoticeLayout layout = MenuNoticeLayout(width_, height_);
    SetTextFont("Verdana", layout.fontSize, false, false, kNoticeTextColour);
    const std::array<std::string, 2> lines = MenuNoticeLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::int32_t y = layout.textY + static_cast<std::int32_t>(i) * layout.lineStep;
        if (!display_->DrawText(layout.textX, y, lines[i])) {
            throw Game::Core::GameError(0, display_->LastError());
        }
    }
}

std::string clsGraphics::MenuNotice() const {
    // Measured from its start, so the clock's wrap does not keep it for ever.
    if (menuNotice_.empty() || ReturnTickCount() - menuNoticeStart_ >= kMenuNoticeMs) return {};
    return menuNotice_;
}

void clsGraphics::UpdateMenuWindow() {
    menuQuads_ = MenuWindowLayout(width_, PageWindowSize(CurrMenu, width_));
}

void clsGraphics::SetTextFont(const std::string& fontName, std::int32_t size, bool underline,
                              bool bold, std::int32_t colour) {
    // The parameters come as underline, bold, while FontDescription is filled as bold, underline;
    // keep the crossed order when editing either.
    display_->SetFont(Platform::Display::FontDescription{fontName, size, bold, underline});
    display_->SetForeColor(colour);
}

// Sets colours but no font, so the caller must choose the font first. A failed text call throws
// GameError.
void clsGraphics::DrawMenuPage() {
    auto draw = [this](int x, int y, const std::string& text) {
        if (!display_->DrawText(x, y, text)) throw Game::Core::GameError(0, display_->LastError());
    };
    // Every page takes its row heights from page 0, so page 0 must hold an entry for each row
    // used; the about text reads up to row 6.
    auto rowY = [this](int i) { return pages_[0][static_cast<std::size_t>(i)].Y; };
    // Entries 0..last of the page; the highlight wraps within first..last.
    auto drawEntries = [&](int first, int last) {
        // The wrapped value is written back to CurrMenuItem, so an index that has stepped out of
        // range is corrected when the page is drawn. For first 2 and last 3, an index of 4 becomes
        // 2 and an index of 1 becomes 3.
        if (CurrMenuItem > last) CurrMenuItem = static_cast<std::int16_t>(first);
        if (CurrMenuItem < first) CurrMenuItem = static_cast<std::int16_t>(last);
        const int x = MenuEntryX(CurrMenu, width_);
        const auto& entries = pages_[static_cast<std::size_t>(CurrMenu)];
        const int count = static_cast<int>(entries.size());
        // Starts at 0 rather than at first, so lines above the selectable entries are drawn too,
        // though they are never highlighted. The count check stops at the end of a shorter page.
        for (int i = 0; i <= last && i < count; ++i) {
            display_->SetForeColor(i == CurrMenuItem ? kHighlightColour : kMenuTextColour);
            draw(x, rowY(i), entries[static_cast<std::size_t>(i)].Text);
        }
    };
    switch (CurrMenu) {
        case 0:
        case 1:
        case 2:
        case 3:
            drawEntries(0, 6);
            break;
        case 7:
            // The highlight wraps between "Okay" and "Cancel" only.
            drawEntries(2, 3);
            break;
        case 8:
            // Entries 0 to 2 are plain lines here; only 3 and 4 can be highlighted.
            drawEntries(3, 4);
            break;
        // This page is drawn from fixed strings instead of its entries in pages_, and has no
        // highlight.
        case 6: {
            const int x = MenuEntryX(6, width_);
            display_->SetForeColor(kMenuTextColour);
            draw(x, rowY(0), "Brassvolt");
            draw(x, rowY(1), VersionText());
            draw(x, rowY(2), kRightsNotice);
            for (int i = 0; i < 4; ++i) draw(x, rowY(3 + i), kCredits[i]);
            // The first four credits fill rows 3 to 6; the last three go 30, 60 and 90 pixels
            // below row 6. A change to the number of credits must be matched in both loops.
            for (int i = 0; i < 3; ++i) draw(x, rowY(6) + 30 * (i + 1), kCredits[4 + i]);
            break;
        }
        default:
            break;
    }
}

// Draws one complete frame: backdrop and quads inside the scene, then text on the back buffer,
// then the flip. It dereferences the device and display, so Initialise must have succeeded.
void clsGraphics::RenderFRONTEND() {
    using namespace Platform::Display;
    Platform::Display::Device& d = *device_;
    // The tunnel, then the logo and the window blended over it.
    UpdateMenuWindow();
    Check(d.Clear({{0, 0, width_, height_}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0), d);
    Check(d.BeginScene(), d);
    // The backdrop is optional; without it the menu stands on the cleared picture.
    if (Game::Core::Engines().FrontEnd3D) Game::Core::Engines().FrontEnd3D->Render(d);
    Check(d.SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1), d);
    const std::pair<const Quad*, const std::shared_ptr<Texture>*> parts[] = {
        {&menuQuads_.logo, &logoTexture_},
        {&menuQuads_.top, &windowTopTexture_},
        {&menuQuads_.middle, &windowMiddleTexture_},
        {&menuQuads_.bottom, &windowBottomTexture_}};
    for (const auto& [quad, texture] : parts) {
        Check(d.SetTexture(0, *texture), d);
        Check(d.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, quad->data(), 4, 0), d);
    }
    // Blending is switched off again before the notice band, so it applies only to the logo and
    // window quads.
    Check(d.SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 0), d);
    // Read once per frame, so that band and text agree even if the notice's time runs out between
    // the two drawing steps.
    const std::string notice = MenuNotice();
    if (!notice.empty()) DrawNoticeBand();
    Check(d.EndScene(), d);

    // The page's text, drawn on the back buffer after the scene.
    switch (width_) {
        case 640:
            SetTextFont("Verdana", 12, false, true, kMenuTextColour);
            break;
        case 800:
            SetTextFont("Verdana", 16, false, false, kMenuTextColour);
            break;
        case 1024:
            SetTextFont("Verdana", 20, false, false, kMenuTextColour);
            break;
        default:
            break;
    }
    DrawMenuPage();
    // Comes after the page's text because it sets its own font, which DrawMenuPage would otherwise
    // pick up.
    if (!notice.empty()) DrawNoticeText(notice);

    // The rights notice and the version in the bottom right corner.
    SetTextFont("verdana", 10, false, true, kCornerTextColour);
    // Positions are measured from the bottom right: at 640 by 480 the notice starts at (320, 465)
    // and the version at (520, 450).
    if (!display_->DrawText(width_ - 320, height_ - 15, kCornerNotice) ||
        !display_->DrawText(width_ - 120, height_ - 30, VersionText())) {
        throw Game::Core::GameError(0, display_->LastError());
    }

    // The frame-rate counter.
    if (showFps_) {
        ++frameCount_;
        const std::int32_t now = ReturnTickCount();
        // The count is taken over once at least 1000 ms have passed and is not scaled to the exact
        // time: 61 frames in 1010 ms show as 61.
        if (now - rateTick_ > 999) {
            rateTick_ = now;
            shownRate_ = frameCount_;
            frameCount_ = 0;
        }
        SetTextFont("Verdana", 8, false, false, kFpsTextColour);
        if (!display_->DrawText(0, 0, "FPS: " + std::to_string(shownRate_))) {
            throw Game::Core::GameError(0, display_->LastError());
        }
    }
    // F12 saves the menu as it saves a level's picture.
    if (screenshotRequested_) SaveScreenshot();
    DrawScreenshotNotice();
    Flip();
}

// The argument goes in as progress and comes back as the bar's width in pixels, so a caller must
// set it afresh before each call.
void clsGraphics::ShowLoadingProgress(std::int16_t& progress) {
    using namespace Platform::Display;
    // The bar's width goes back to the caller.
    progress = LoadingBarWidth(width_, progress);
    // Returns only after the width has been stored, so the caller gets the same result whether or
    // not a screen is drawn.
    if (quietLoading_) return;
    const Quad bar = LoadingBarQuad(width_, progress);
    const MenuWindowQuads window = LoadingWindowLayout(width_);
    // The logo quad is left alone and not drawn here. The menu's own window quads return with the
    // next RenderFRONTEND, which lays them out again.
    menuQuads_.top = window.top;
    menuQuads_.middle = window.middle;
    menuQuads_.bottom = window.bottom;
    Platform::Display::Device& d = *device_;
    Check(d.Clear({{0, 0, width_, height_}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0), d);
    Check(d.BeginScene(), d);
    const std::pair<const Quad*, const std::shared_ptr<Texture>*> parts[] = {
        {&menuQuads_.top, &windowTopTexture_},
        {&menuQuads_.middle, &windowMiddleTexture_},
        {&menuQuads_.bottom, &windowBottomTexture_}};
    for (const auto& [quad, texture] : parts) {
        Check(d.SetTexture(0, *texture), d);
        Check(d.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, quad->data(), 4, 0), d);
    }
    // Unbinds the window texture so that the bar is drawn untextured, on top of the window.
    Check(d.SetTexture(0, nullptr), d);
    Check(d.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, bar.data(), 4, 0), d);
    Check(d.EndScene(), d);
    // Each call shows its own frame, so the bar moves while the load is still running.
    Flip();
}

}  // namespace Game::Graphics
