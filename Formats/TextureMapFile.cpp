/*
 * Reads, checks and writes texture maps. Both readers take the file as one text field, strip the
 * slot names off its front and decode the rest as two bytes per cell, sharing CheckCellCodes so
 * that they accept the same codes. They differ in what a failure leaves behind: one hands cells
 * over as it goes, the other fills a copy and replaces the caller's map only at the end. Writing
 * runs CheckTextureMap before encoding, because the encoder itself checks nothing.
 */
#include "Formats/TextureMapFile.h"

#include "Base/FileErrorText.h"
#include "Base/SafeFileWriter.h"
#include "Formats/TextField.h"

#include <string_view>

namespace Formats {

namespace {

constexpr int kCodeBase = 65;
constexpr std::size_t kCellBytes = 2 * static_cast<std::size_t>(kCellCount);
// Seven names of at most 254 characters, their bars, and the cell pairs.
constexpr std::size_t kMaxTextLength = kTextureSlotCount * kSlotNameSearchLength + kCellBytes;

std::string CellText(int x, int y) {
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Takes the slot names off the front of rest; a slot whose bar is missing keeps its name.
void TakeSlotNames(std::string_view& rest, std::array<std::string, kTextureSlotCount>& names) {
    for (auto& name : names) {
        // The window of 255 characters has room for a 254-character name and its bar. With
        // "a|b|AB" the first slot takes "a", the second "b", and "AB" is left for the cells.
        const auto bar = rest.substr(0, kSlotNameSearchLength).find('|');
        // rest stays as it is here, so the next slot searches the same text again. Valid cell
        // codes contain no bar, so cell data is not mistaken for names.
        if (bar == std::string_view::npos) continue;
        name.assign(rest.substr(0, bar));
        rest.remove_prefix(bar + 1);
    }
}

// BadValue naming the cell and its code when a set code is outside "A".."G" or a row code
// outside "A".."H"; success otherwise.
Base::Status CheckCellCodes(const std::filesystem::path& path, int x, int y, int set, int row) {
    // set and row arrive with 65 already subtracted, so a byte below "A" is negative: "@" (64)
    // gives -1. The messages add 65 back to show the byte as it stands in the file.
    if (set < 0 || set >= kTextureSlotCount) {
        return {
            Base::StatusCode::BadValue,
            Base::FileError(path, CellText(x, y) + ": texture set code " +
                                      std::to_string(set + kCodeBase) + " is not one of A to G")};
    }
    if (row < 0 || row >= kTileRowCount) {
        return {
            Base::StatusCode::BadValue,
            Base::FileError(path, CellText(x, y) + ": tile row code " +
                                      std::to_string(row + kCodeBase) + " is not one of A to H")};
    }
    return Base::Status::Success();
}

}  // namespace

Base::Status ReadTextureMap(const std::filesystem::path& path,
                            std::array<std::string, kTextureSlotCount>& names,
                            const TextureCellSink& store) {
    std::string text;
    if (Base::Status status = ReadTextField(path, kMaxTextLength, text); !status) return status;
    std::string_view rest(text);
    // Changes the caller's names at once, before any cell has been checked.
    TakeSlotNames(rest, names);
    std::size_t n = 0;
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            // Checked cell by cell, so cells ahead of the end are still stored, and a bad code
            // among them is reported before the missing length is.
            if (n + 2 > rest.size()) {
                return {
                    Base::StatusCode::TooShort,
                    Base::FileError(path, "too short: the text ends at " + CellText(x, y) + ", " +
                                              std::to_string(rest.size() / 2) + " of 40000 cells")};
            }
            // Without the unsigned char cast, a byte such as 200 would be negative where char is
            // signed, and the message would show a wrong code.
            const int set = static_cast<unsigned char>(rest[n++]) - kCodeBase;
            const int row = static_cast<unsigned char>(rest[n++]) - kCodeBase;
            if (Base::Status codes = CheckCellCodes(path, x, y, set, row); !codes) return codes;
            store(x, y, set, row);
        }
    }
    return Base::Status::Success();
}

Base::Status ReadTextureMap(const std::filesystem::path& path, TextureMap& map) {
    std::string text;
    if (Base::Status status = ReadTextField(path, kMaxTextLength, text); !status) return status;

    // Starts as a copy of map so that a slot without its bar keeps the name it had, while map
    // itself stays untouched if a later check fails.
    TextureMap read = map;
    std::string_view rest(text);
    TakeSlotNames(rest, read.names);
    // This one test covers every read in the loops below, which do not check n again. It also
    // means that a short file gives TooShort even if it holds a bad code. Bytes beyond the 80000
    // are ignored.
    if (rest.size() < kCellBytes) {
        return {Base::StatusCode::TooShort,
                Base::FileError(path, "too short: the cell section holds " +
                                          std::to_string(rest.size()) + " of 80000 bytes, " +
                                          std::to_string(rest.size() / 2) + " of 40000 cells")};
    }
    std::size_t n = 0;
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            const int set = static_cast<unsigned char>(rest[n++]) - kCodeBase;
            const int row = static_cast<unsigned char>(rest[n++]) - kCodeBase;
            if (Base::Status codes = CheckCellCodes(path, x, y, set, row); !codes) return codes;
            read.set[CellIndex(x, y)] = static_cast<std::uint8_t>(set);
            read.row[CellIndex(x, y)] = static_cast<std::uint8_t>(row);
        }
    }
    map = std::move(read);
    return Base::Status::Success();
}

Base::Status CheckTextureMap(const TextureMap& map) {
    for (int slot = 0; slot < kTextureSlotCount; ++slot) {
        const std::string& name = map.names[static_cast<std::size_t>(slot)];
        const std::string which = "texture set name of slot " + std::to_string(slot);
        if (name.size() > static_cast<std::size_t>(kMaxSlotNameLength)) {
            return {Base::StatusCode::BadValue, which + " is longer than 254 characters"};
        }
        // A bar would end the name early, and a comma or line break would end the whole text field
        // when the file is read back.
        if (name.find_first_of("|,\r\n") != std::string::npos) {
            return {Base::StatusCode::BadValue, which + " holds a bar, a comma or a line break"};
        }
        // Only slot 0's name stands at the very front of the file, where ReadTextField skips
        // spaces and tabs. The empty test must come first, as front() needs at least one
        // character.
        if (slot == 0 && !name.empty() &&
            (name.front() == ' ' || name.front() == '\t' || name.front() == '"')) {
            return {Base::StatusCode::BadValue, which + " starts with a blank or a double quote"};
        }
    }
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            // The arrays hold unsigned bytes, so only the upper bound needs a test.
            if (map.set[CellIndex(x, y)] >= kTextureSlotCount) {
                return {Base::StatusCode::BadValue, CellText(x, y) + " names texture set " +
                                                        std::to_string(map.set[CellIndex(x, y)]) +
                                                        ", outside 0 to 6"};
            }
            if (map.row[CellIndex(x, y)] >= kTileRowCount) {
                return {Base::StatusCode::BadValue, CellText(x, y) + " names tile row " +
                                                        std::to_string(map.row[CellIndex(x, y)]) +
                                                        ", outside 0 to 7"};
            }
        }
    }
    return Base::Status::Success();
}

std::string EncodeTextureMap(const TextureMap& map) {
    std::string bytes;
    // The 16 bytes per slot are just an estimate; longer names make the string grow.
    bytes.reserve(kCellBytes + kTextureSlotCount * 16);
    for (const auto& name : map.names) {
        bytes += name;
        bytes += '|';
    }
    // The arrays are already in file order, so a plain index matches CellIndex. Set 2 with row 5
    // becomes "CF".
    for (std::size_t k = 0; k < map.set.size(); ++k) {
        bytes += static_cast<char>(kCodeBase + map.set[k]);
        bytes += static_cast<char>(kCodeBase + map.row[k]);
    }
    return bytes;
}

Base::Status WriteTextureMap(const std::filesystem::path& path, const TextureMap& map) {
    if (const Base::Status check = CheckTextureMap(map); !check) {
        // CheckTextureMap knows no file, so its reason gets the path added here. Returning now
        // leaves any existing file as it was.
        return {Base::StatusCode::BadValue,
                Base::FileError(path, "cannot be written: " + check.text)};
    }
    return Base::WriteFileWhole(path, EncodeTextureMap(map));
}

}  // namespace Formats
