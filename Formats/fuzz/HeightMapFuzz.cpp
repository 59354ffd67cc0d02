// Every height map reading mode on arbitrary bytes.
#include "Formats/HeightMapFile.h"

#include "testing/FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = Testing::WriteInput(data, size);
    int cells = 0;
    const auto count = [&](int x, int y, int level) {
        if (x < 0 || x > 199 || y < 0 || y > 199 || level < -65 || level > 190) std::abort();
        ++cells;
    };
    const Base::Status strict =
        Formats::ReadHeightMap(path, Formats::HeightMapReading::Strict, count);
    if (cells > 40000 || (strict && cells != 40000)) std::abort();
    // The file is there and readable, so being short is the only way to fail.
    if (!strict && (strict.code != Base::StatusCode::TooShort || strict.text.empty())) std::abort();
    Formats::HeightLevels levels{};
    if (!Formats::ReadHeightMap(path, levels)) std::abort();  // a readable file never fails
    return 0;
}
