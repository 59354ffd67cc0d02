#include "Formats/HeightMapFile.h"

#include "Base/FileErrorText.h"
#include "Base/SafeFileWriter.h"
#include "Formats/TextField.h"

#include <memory>
#include <optional>

namespace Formats {

Base::Status ReadHeightMap(const std::filesystem::path& path, HeightMapReading reading,
                           const HeightCellSink& store) {
    std::string text;
    if (Base::Status status = ReadTextField(path, kCellCount, text); !status) return status;
    std::size_t n = 0;
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y, ++n) {
            if (n >= text.size()) {
                if (reading == HeightMapReading::KeepPrevious) return Base::Status::Success();
                return {Base::StatusCode::TooShort,
                        Base::FileError(path, "too short: the height map ends at cell (" +
                                                  std::to_string(x) + ", " + std::to_string(y) +
                                                  "), after " + std::to_string(text.size()) +
                                                  " of 40000 characters")};
            }
            const int level = static_cast<unsigned char>(text[n]) - kHeightCodeBase;
            if (level < 0 && reading == HeightMapReading::KeepPrevious) continue;
            store(x, y, level);
        }
    }
    return Base::Status::Success();
}

Base::Status ReadHeightMap(const std::filesystem::path& path, HeightLevels& levels) {
    return ReadHeightMap(path, HeightMapReading::KeepPrevious, [&levels](int x, int y, int level) {
        levels[CellIndex(x, y)] = static_cast<std::uint8_t>(level);
    });
}

Base::Status ReadWholeHeightMap(const std::filesystem::path& path, HeightLevels& levels) {
    auto read = std::make_unique<HeightLevels>();
    std::optional<std::string> badCell;
    const Base::Status status =
        ReadHeightMap(path, HeightMapReading::Strict, [&](int x, int y, int level) {
            if (level < 0) {
                if (!badCell) {
                    badCell = "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") holds code " + std::to_string(level + kHeightCodeBase) +
                              ", below \"A\"";
                }
                return;
            }
            (*read)[CellIndex(x, y)] = static_cast<std::uint8_t>(level);
        });
    if (!status) return status;
    if (badCell) return {Base::StatusCode::BadValue, Base::FileError(path, *badCell)};
    levels = *read;
    return Base::Status::Success();
}

std::string EncodeHeightMap(const HeightLevels& levels) {
    std::string bytes(kCellCount, '\0');
    for (std::size_t k = 0; k < levels.size(); ++k) {
        bytes[k] = static_cast<char>(static_cast<unsigned char>(levels[k] + kHeightCodeBase));
    }
    return bytes;
}

Base::Status WriteHeightMap(const std::filesystem::path& path, const HeightLevels& levels) {
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            const int level = levels[CellIndex(x, y)];
            if (level > kMaxWritableLevel) {
                return {
                    Base::StatusCode::BadValue,
                    Base::FileError(path, "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                              ") has level " + std::to_string(level) +
                                              ", above the highest storable level 190")};
            }
        }
    }
    return Base::WriteFileWhole(path, EncodeHeightMap(levels));
}

}  // namespace Formats
