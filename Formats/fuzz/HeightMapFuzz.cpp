// Every height map reading mode on arbitrary bytes.
#include "Formats/HeightMapFile.h"

#include "FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = fuzzing::WriteInput(data, size);
    std::string error;
    int cells = 0;
    const bool strict = Formats::ReadHeightMap(path, Formats::HeightMapReading::Strict,
                                               [&](int x, int y, int level) {
                                                   if (x < 0 || x > 199 || y < 0 || y > 199 ||
                                                       level < -65 || level > 190)
                                                       std::abort();
                                                   ++cells;
                                               },
                                               error);
    if (cells > 40000 || (strict && cells != 40000)) std::abort();
    Formats::HeightLevels levels{};
    if (!Formats::ReadHeightMap(path, levels, error)) std::abort();  // a readable file never fails
    return 0;
}
