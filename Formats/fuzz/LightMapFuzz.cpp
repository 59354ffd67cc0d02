// Both light map layouts on arbitrary bytes.
#include "Formats/LightMapFile.h"

#include "FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = fuzzing::WriteInput(data, size);
    for (auto layout : {Formats::LightMapLayout::SixVertex, Formats::LightMapLayout::FourCorner}) {
        std::vector<std::int32_t> values;
        std::string error;
        if (Formats::ReadLightMap(path, layout, values, error)) {
            if (values.size() != static_cast<std::size_t>(Formats::LightMapLineCount(layout)))
                std::abort();
        } else if (error.empty() || !values.empty()) {
            std::abort();
        }
    }
    std::int32_t value = 0;
    Formats::ParseLightMapLine(std::string_view(reinterpret_cast<const char*>(data), size), value);
    return 0;
}
