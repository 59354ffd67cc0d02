/*
 * Converts between a grid of height levels and a file with one character per cell, where the level
 * is the character's code minus kHeightCodeBase. All reading goes through one loop that hands each
 * cell to a callback, and the reading mode decides what becomes of short files and of codes below
 * the base. The other two readers choose a mode and supply the callback that fills an array.
 * Writing checks all levels first and then saves the encoded text in one piece.
 */
#include "Formats/HeightMapFile.h"

#include "Base/FileErrorText.h"
#include "Base/SafeFileWriter.h"
#include "Formats/TextField.h"

#include <memory>

namespace Formats {

namespace {

Base::Status BelowA(const std::filesystem::path& path, int x, int y, unsigned char code,
                    const std::string& more = {}) {
    return {Base::StatusCode::BadValue,
            Base::FileError(path, "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                      ") holds " + LowCodeText(code) + ", below \"A\"" + more)};
}

}  // namespace

// KeepPrevious passes over low codes and accepts a short file. Strict refuses a short file but
// still hands low codes to `store` as negative levels. Whole refuses both. Cells are stored as
// they are read, so `store` may have been called for many of them before an error is returned.
Base::Status ReadHeightMap(const std::filesystem::path& path, HeightMapReading reading,
                           const HeightCellSink& store) {
    std::string text;
    TextFieldEnd end;
    if (Base::Status status = ReadTextField(path, kCellCount, text, end); !status) return status;
    const bool whole = reading == HeightMapReading::Whole;
    // The field reader skipped them, but they were the first cells.
    if (end.skippedBlanks > 0 &&
        (whole || (reading == HeightMapReading::Strict && text.size() < kCellCount))) {
        return BelowA(path, 0, 0, static_cast<unsigned char>(end.firstBlank),
                      end.skippedBlanks > 1
                          ? ", and so do the " + std::to_string(end.skippedBlanks - 1) +
                                " characters after it"
                          : std::string());
    }
    // n runs through the file while y changes fastest, so cell (0, 1) is character 1 and cell (1,
    // 0) is character kMapSize.
    std::size_t n = 0;
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y, ++n) {
            if (n >= text.size()) {
                // The cells not reached keep what they held.
                if (reading == HeightMapReading::KeepPrevious) return Base::Status::Success();
                // A stop character means that the text was ended by a low code and not by the end
                // of the file, so that cell is reported instead of a length.
                if (end.stop != 0) {
                    return BelowA(path, x, y, static_cast<unsigned char>(end.stop),
                                  ", which ends the height map's text there");
                }
                return {Base::StatusCode::TooShort,
                        Base::FileError(path, "too short: the height map ends at cell (" +
                                                  std::to_string(x) + ", " + std::to_string(y) +
                                                  "), after " + std::to_string(text.size()) +
                                                  " of 40000 characters")};
            }
            // Codes above 127 would be negative in a signed char and look like low codes without
            // this cast.
            const int level = static_cast<unsigned char>(text[n]) - kHeightCodeBase;
            if (level < 0 && reading == HeightMapReading::KeepPrevious) continue;
            if (level < 0 && whole) {
                return BelowA(path, x, y, static_cast<unsigned char>(text[n]));
            }
            store(x, y, level);
        }
    }
    return Base::Status::Success();
}

Base::Status ReadHeightMap(const std::filesystem::path& path, HeightLevels& levels) {
    return ReadHeightMap(path, HeightMapReading::KeepPrevious, [&levels](int x, int y, int level) {
        // KeepPrevious stores no negative level, so the value fits the byte.
        levels[CellIndex(x, y)] = static_cast<std::uint8_t>(level);
    });
}

Base::Status ReadWholeHeightMap(const std::filesystem::path& path, HeightLevels& levels) {
    // Reading goes into a separate array so that `levels` stays untouched when any cell is
    // refused. Success in this mode means that each cell was stored, so no zero from the new array
    // is left by accident.
    auto read = std::make_unique<HeightLevels>();
    const Base::Status status =
        ReadHeightMap(path, HeightMapReading::Whole, [&](int x, int y, int level) {
            (*read)[CellIndex(x, y)] = static_cast<std::uint8_t>(level);
        });
    if (!status) return status;
    levels = *read;
    return Base::Status::Success();
}

// The reverse of reading. A sum above 255 would wrap round to a low code in the cast, so the
// caller has to keep levels to kMaxWritableLevel; WriteHeightMap checks this before it calls.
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
            // With "A" (65) as level 0, level 190 takes code 255, the last one a byte can hold.
            // The whole grid is checked before anything is written, so a refused map leaves an
            // existing file as it was.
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
