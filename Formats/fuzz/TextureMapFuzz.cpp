// The texture map reader on arbitrary bytes; whatever it accepts must write back and read
// back the same.
#include "Formats/TextureMapFile.h"

#include "testing/FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = Testing::WriteInput(data, size);
    Formats::TextureMap map;
    if (const Base::Status read = Formats::ReadTextureMap(path, map); !read) {
        // A readable file fails only by its content.
        if (read.text.empty() ||
            (read.code != Base::StatusCode::TooShort && read.code != Base::StatusCode::BadValue))
            std::abort();
        return 0;
    }
    for (std::size_t k = 0; k < map.set.size(); ++k) {
        if (map.set[k] > 6 || map.row[k] > 7) std::abort();
    }
    if (Formats::CheckTextureMap(map)) {
        const std::string bytes = Formats::EncodeTextureMap(map);
        const auto& again =
            Testing::WriteInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        Formats::TextureMap back;
        if (!Formats::ReadTextureMap(again, back) || back.names != map.names ||
            back.set != map.set || back.row != map.row)
            std::abort();
    }
    return 0;
}
