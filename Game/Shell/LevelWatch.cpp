#include "Game/Shell/LevelWatch.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "Game/Core/SharedEngines.h"
#include "Game/Core/TimingLog.h"
#include "Game/Shell/EngineOwner.h"
#include "Game/Shell/ModMain.h"
#include "Game/Shell/clsFileIO.h"

namespace Game::Shell {
namespace {

bool gWatch = false;
ReplacementWatch gWatchState;
bool gWasInGame = false;
std::int32_t gLastLook = 0;
bool gReloadFrameDue = false;

std::filesystem::path CurrentArchive() {
    EngineOwner& e = Owner();
    return e.FileIO->LevelArchive(e.FileIO->GetCurrentLevel());
}

// Loads the level again in place; on a failure the old terrain is put back and stays.
void ReloadLevel() {
    EngineOwner& e = Owner();
    Game::Core::ShellFlags& flags = Game::Core::Flags();
    Game::Graphics::TerrainModel kept = e.Graphics->KeepTerrain();
    const std::int16_t x = e.Object ? e.Object->GetObjectX() : 0;
    const std::int16_t y = e.Object ? e.Object->GetObjectY() : 0;
    e.Graphics->ClearMenuNotice();
    e.Graphics->SetQuietLoading(true);
    LoadNewLevel();
    e.Graphics->SetQuietLoading(false);
    if (flags.InGame) {
        if (e.Object) {
            e.Object->SetObjectX(x);
            e.Object->SetObjectY(y);
        }
        gReloadFrameDue = true;
        std::fprintf(stderr, "brassvolt: %s reloaded\n", gWatchState.File().string().c_str());
        return;
    }
    const std::string line = e.Graphics->MenuNotice();
    e.Graphics->ClearMenuNotice();
    e.Graphics->PutBackTerrain(std::move(kept));
    // The scene is built again from the terrain put back, over whatever the failed load
    // left in it.
    if (e.Object) e.Graphics->FollowPlayer(x, y, e.Object->renderHeight);
    flags.InGame = true;
    e.Graphics->ShowGameNotice(line);  // LoadNewLevel has put it on stderr too
}

}  // namespace

void SetWatchLevel(bool watch) { gWatch = watch; }
bool WatchingLevel() { return gWatch; }

std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::is_regular_file(status)) return std::nullopt;
    const auto time = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    FileStamp stamp;
    stamp.time = time.time_since_epoch().count();
    stamp.size = size;
    return stamp;
}

void ReplacementWatch::Reset(const std::filesystem::path& file,
                             const std::optional<FileStamp>& stamp) {
    file_ = file;
    loaded_ = stamp;
    seen_.reset();
}

bool ReplacementWatch::Look(const std::filesystem::path& file,
                            const std::optional<FileStamp>& stamp) {
    if (file != file_) {
        Reset(file, stamp);
        return false;
    }
    if (stamp == loaded_) {
        seen_.reset();
        return false;
    }
    // A level taken away is not a level to load; its return is a change like any other.
    if (!stamp) {
        seen_ = stamp;
        return false;
    }
    if (!seen_ || *seen_ != stamp) {
        seen_ = stamp;
        return false;
    }
    loaded_ = stamp;
    seen_.reset();
    return true;
}

void WatchLevelPass() {
    if (!gWatch) return;
    EngineOwner& e = Owner();
    const bool inGame = Game::Core::Flags().InGame;
    if (gReloadFrameDue) {
        // The pass after the reload has shown the new level's first frame.
        gReloadFrameDue = false;
        Game::Core::MarkTiming("reload-frame");
    }
    if (!inGame || !e.FileIO || !e.Graphics) {
        gWasInGame = false;
        return;
    }
    const std::filesystem::path archive = CurrentArchive();
    if (!gWasInGame) {
        gWasInGame = true;
        gWatchState.Reset(archive, StampOf(archive));
        gLastLook = e.Graphics->ReturnTickCount();
        return;
    }
    const std::int32_t now = e.Graphics->ReturnTickCount();
    if (static_cast<std::int64_t>(now) - gLastLook < kWatchPollMs) return;
    gLastLook = now;
    if (gWatchState.Look(archive, StampOf(archive))) ReloadLevel();
}

}  // namespace Game::Shell
