// Loading a level: the archive is unpacked into temp/, its height, light and texture maps
// are read cell by cell into the graphics engine's terrain model, and the unpacked files go.
#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "Base/Status.h"
#include "Formats/HeightMapFile.h"
#include "Formats/LightMapFile.h"
#include "Formats/TextureMapFile.h"
#include "Game/Graphics/clsGraphics.h"
#include "Platform/Archive/ArchiveUnpacker.h"
#include "Game/Shell/LevelLoadFailure.h"
#include "Game/Shell/ModMain.h"
#include "Game/Shell/RuntimeErrors.h"
#include "Game/Core/ProgramDirectory.h"
#include "Game/Shell/UnpackFolder.h"
#include "Game/Core/clsDX7Err.h"
#include "Game/Shell/clsFileIO.h"

namespace Game::Shell {
namespace {

Game::Graphics::clsGraphics* Terrain() { return Owner().Graphics.get(); }

void Progress(std::int16_t value) {
    Game::Graphics::clsGraphics* g = Terrain();
    if (g && g->Device()) g->ShowLoadingProgress(value);
}

// A log that cannot be written is not handled here: the GameError goes on up to the
// start-up routine, which ends the game at this first failed write.
void Log(const std::string& procedure, const Game::Core::CurrentError& current) {
    Game::Core::clsDX7Err log;
    std::string path = Game::Core::ErrorLogBasePath().string();
    log.OutPutErrors(0, path, procedure, current);
}

// Runs one map reader into the graphics engine's model: any failure (a missing engine, the
// reader's own, anything thrown) is logged under `procedure` as the runtime error it
// amounts to, its reason kept in `lastError` and, in a few words about `map`, in
// `lastReason`.
bool ReadIntoTerrain(const std::string& fileName, const char* procedure, const std::string& map,
                     std::string& lastError, std::string& lastReason,
                     const std::function<Base::Status(Game::Graphics::clsGraphics&)>& read) {
    Game::Graphics::clsGraphics* g = Terrain();
    std::string error = "no graphics engine to load into";
    std::string reason = "the game has no terrain to load the " + map + " into";
    Game::Core::CurrentError current = RuntimeError(RuntimeErrorNumber::kObjectNotSet);
    try {
        if (g) {
            const Base::Status status = read(*g);
            if (status) return true;
            error = status.text;
            std::error_code ignored;
            reason = MapFailureReason(map, status, std::filesystem::exists(fileName, ignored));
            current = FileRuntimeError(status, fileName);
        }
    } catch (const std::exception& thrown) {
        error = fileName + ": " + thrown.what();
        reason = "the " + map + " cannot be read";
        current = ThrownRuntimeError(thrown);
    }
    lastError = error;
    lastReason = reason;
    Log(procedure, current);
    return false;
}

}  // namespace

bool clsFileIO::LoadCurrentLevel() {
    std::int16_t entry = currLevel_;
    const std::string name = QueryLevelList(entry);
    lastError_.clear();
    lastReason_.clear();
    // A failed load's members go now; a load starts from an empty folder.
    RemoveUnpackFolder();
    Progress(10);
    std::filesystem::path temp;
    UnpackFolderFailure failure;
    bool ok = MakeUnpackFolder(temp, failure);
    if (!ok) {
        lastError_ = failure.error;
        lastReason_ = failure.reason;
    }
    const std::string stem = (temp / name).string();
    if (ok) ok = DecompressLevelData(LevelArchive(entry).string(), temp.string() + "/");
    if (ok) {
        Progress(20);
        ok = LoadHeightMap(stem + ".hmp");
    }
    if (ok) {
        Progress(30);
        ok = LoadLightMap(stem + ".lmp");
    }
    if (ok) {
        Progress(40);
        ok = LoadTextureMap(stem + ".tmp");
    }
    if (ok) {
        Progress(50);
        ok = LoadObjectMap(stem + ".omp");
    }
    if (!ok) {
        RemoveUnpackFolderIfEmpty();
        // This routine only saw a step report failure; it handles no error of its own, and
        // its entry gives the step's reason, as the menu does.
        Log("CFileIO::LoadCurrentLevel", Game::Core::CurrentError{0, lastReason_});
        return false;
    }
    // Members named after another level went into the folder with the rest; none of them
    // stays.
    RemoveUnpackFolder();
    return true;
}

bool clsFileIO::DecompressLevelData(const std::string& FileName, const std::string& TempDir) {
    try {
        std::error_code error;
        std::filesystem::create_directories(TempDir, error);
        Platform::Archive::ArchiveUnpacker unpacker;
        unpacker.SetArchivePath(FileName);
        unpacker.SetTargetDirectory(TempDir);
        unpacker.SetSetting(0);
        // The members are read back at once and the folder removed after the load.
        unpacker.SetScratchTarget(true);
        std::string first, second;
        const std::int32_t status = unpacker.ExtractAll(first, second);
        if (status != 0) {
            lastError_ = unpacker.ErrorText();
            lastReason_ = ArchiveFailureReason(status);
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        lastError_ = FileName + ": " + error.what();
        lastReason_ = "the level archive cannot be unpacked";
        Log("CFileIO::DecompressLevelData", ThrownRuntimeError(error));
        return false;
    }
}

bool clsFileIO::LoadHeightMap(const std::string& FileName) {
    return ReadIntoTerrain(
        FileName, "CFileIO::LoadHeightMap", "height map", lastError_, lastReason_,
        [&](Game::Graphics::clsGraphics& g) {
            const auto width =
                static_cast<std::int32_t>(g.GetOptions(Game::Graphics::RenderOption::kWidth));
            const std::int16_t scale = width == 640 ? 3 : width == 800 ? 4 : width == 1024 ? 6 : 0;
            return Formats::ReadHeightMap(
                FileName, Formats::HeightMapReading::Whole, [&g, scale](int x, int y, int level) {
                    if (scale == 0) return;
                    const auto height = static_cast<std::int16_t>(scale * level);
                    g.AlterHeight(static_cast<float>(height), static_cast<std::int16_t>(x),
                                  static_cast<std::int16_t>(y));
                });
        });
}

bool clsFileIO::LoadLightMap(const std::string& FileName) {
    return ReadIntoTerrain(FileName, "CFileIO::LoadLightMap", "light map", lastError_, lastReason_,
                           [&](Game::Graphics::clsGraphics& g) {
                               return Formats::ReadLightMap(
                                   FileName, Formats::LightMapLayout::SixVertex,
                                   [&g](int x, int y, int vertex, std::int32_t value) {
                                       const float r = static_cast<float>(value & 255);
                                       const float gr = static_cast<float>((value / 256) & 255);
                                       const float b = static_cast<float>((value / 65536) & 255);
                                       const float unit = 1.0f / 255.0f;
                                       g.SetVertexColor(static_cast<std::int16_t>(x),
                                                        static_cast<std::int16_t>(y),
                                                        static_cast<std::int16_t>(vertex), unit * r,
                                                        unit * gr, unit * b);
                                   });
                           });
}

bool clsFileIO::LoadTextureMap(const std::string& FileName) {
    return ReadIntoTerrain(
        FileName, "CFileIO::LoadTextureMap", "texture map", lastError_, lastReason_,
        [&](Game::Graphics::clsGraphics& g) {
            // A slot whose bar is missing keeps the name it had; a code outside the tables
            // fails the load, as tilewright refuses the file.
            std::array<std::string, Formats::kTextureSlotCount> names;
            for (std::int16_t slot = 0; slot < Formats::kTextureSlotCount; ++slot) {
                names[static_cast<std::size_t>(slot)] = g.GetTextureSet(slot);
            }
            auto storeNames = [&] {
                for (std::int16_t slot = 0; slot < Formats::kTextureSlotCount; ++slot) {
                    g.SetTextureSet(slot, names[static_cast<std::size_t>(slot)]);
                }
            };
            bool named = false;
            Base::Status read =
                Formats::ReadTextureMap(FileName, names, [&](int x, int y, int set, int row) {
                    if (!named) {
                        storeNames();
                        named = true;
                    }
                    const auto cx = static_cast<std::int16_t>(x);
                    const auto cy = static_cast<std::int16_t>(y);
                    g.SetTileTexture(cx, cy, 0, static_cast<std::int16_t>(set));
                    g.SetTileTexture(cx, cy, 1, static_cast<std::int16_t>(row));
                });
            if (!named) storeNames();
            return read;
        });
}

bool clsFileIO::LoadObjectMap(const std::string& /*FileName*/) { return true; }

}  // namespace Game::Shell
