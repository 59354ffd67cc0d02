/*
 * Loads a model data file whole into memory, then walks a string_view over its bytes line by line.
 * Each TEX: line opens a new object and each number line after it adds a triangle to the latest
 * one, so the order of the lines decides which object owns a triangle. The first line that does
 * not fit ends the read with its number in the error, and no objects are returned.
 */
#include "Formats/ModelDataFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace Formats {
namespace {

Base::Status Bad(const std::filesystem::path& file, std::size_t line, const std::string& what) {
    return {Base::StatusCode::BadValue,
            file.string() + ": line " + std::to_string(line) + ": " + what};
}

// One number ending in a comma at `text`'s front; moves `text` past the comma.
bool TakeNumber(std::string_view& text, float* value) {
    // For "1.5,2," this stores 1.5 and leaves "2,". A comma at position 0 means an empty number
    // and fails.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || comma == 0) return false;
    const std::string_view number = text.substr(0, comma);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), *value);
    // The number must use up everything before the comma, so "1.5x," and " 1.5," fail. from_chars
    // also takes "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(*value)) {
        return false;
    }
    text.remove_prefix(comma + 1);
    return true;
}

}  // namespace

bool LooksLikeModelData(const std::string& bytes) {
    const std::string_view header(kModelDataHeader);
    return bytes.size() >= header.size() &&
           std::string_view(bytes).substr(0, header.size()) == header;
}

Base::Result<std::vector<ModelObject>> ReadModelData(const std::filesystem::path& file) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) {
        return Base::Status{
            Base::StatusCode::CannotOpen,
            file.string() +
                (std::filesystem::exists(file, code) ? ": not a regular file" : ": no such file")};
    }
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    if (code || size > kModelDataMaxBytes) {
        return Base::Status{
            Base::StatusCode::CannotRead,
            file.string() + (code ? ": cannot be read"
                                  : ": larger than a model file may be (" +
                                        std::to_string(kModelDataMaxBytes) + " bytes)")};
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that failed to open has failbit set without eofbit, so it ends here and is not
    // taken for an empty file.
    if (!in && !in.eof()) {
        return Base::Status{Base::StatusCode::CannotRead, file.string() + ": cannot be read"};
    }

    std::vector<ModelObject> objects;
    std::string_view rest(bytes);
    std::size_t lineNumber = 0;
    while (!rest.empty()) {
        ++lineNumber;
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Without a further line feed, end + 1 would wrap to 0 and the loop would never finish, so
        // the whole rest is dropped.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNumber == 1) {
            if (line != kModelDataHeader) {
                return Bad(file, 1,
                           "not a model file (its first line is not \"" +
                               std::string(kModelDataHeader) + "\")");
            }
            continue;
        }
        if (line.substr(0, 5) == "TEX: ") {
            objects.push_back({std::string(line.substr(5)), {}});
            continue;
        }
        // After the header, a blank line is accepted only as the very last one; elsewhere it
        // counts as a triangle line and fails.
        if (line.empty() && rest.empty()) break;  // a last line's ending
        if (objects.empty()) return Bad(file, lineNumber, "a triangle before the first TEX: line");
        ModelTriangle triangle;
        bool ok = true;
        for (float& value : triangle.positions) ok = ok && TakeNumber(line, &value);
        for (float& value : triangle.uv) ok = ok && TakeNumber(line, &value);
        // Text left after the fifteenth comma, such as a sixteenth number, is refused too.
        if (!ok || !line.empty()) {
            return Bad(file, lineNumber,
                       "a triangle line must hold 15 numbers, each followed by a comma");
        }
        objects.back().triangles.push_back(triangle);
    }
    if (lineNumber == 0) return Bad(file, 1, "the file is empty");
    return objects;
}

}  // namespace Formats
