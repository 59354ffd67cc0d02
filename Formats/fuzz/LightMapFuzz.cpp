// Both light map layouts on arbitrary bytes.
#include "Formats/LightMapFile.h"

#include "testing/FuzzFile.h"

#include <cstdlib>

// Feeds one input to the file reader in each layout, then straight to the single-line parser. A
// successful read must give the layout's exact line count; a failed one must carry a message and
// leave the vector empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = Testing::WriteInput(data, size);
    for (auto layout : {Formats::LightMapLayout::SixVertex, Formats::LightMapLayout::FourCorner}) {
        std::vector<std::int32_t> values;
        const Base::Status read = Formats::ReadLightMap(path, layout, values);
        if (read) {
            if (values.size() != static_cast<std::size_t>(Formats::LightMapLineCount(layout)))
                std::abort();
        } else if (read.text.empty() || !values.empty() ||
                   (read.code != Base::StatusCode::TooShort &&
                    read.code != Base::StatusCode::BadValue)) {
            std::abort();  // a readable file fails only by its content
        }
    }
    // The outcome is not examined, since arbitrary bytes may or may not parse; the call only has
    // to return.
    std::int32_t value = 0;
    Formats::ParseLightMapLine(std::string_view(reinterpret_cast<const char*>(data), size), value);
    return 0;
}
