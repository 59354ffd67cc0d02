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
    // The file is there and readable, so ending early is the only way to fail: too short, or
    // cut by a character no height map holds (BadValue, naming it).
    const auto endedEarly = [](const Base::Status& status) {
        return (status.code == Base::StatusCode::TooShort ||
                status.code == Base::StatusCode::BadValue) &&
               !status.text.empty();
    };
    if (!strict && !endedEarly(strict)) std::abort();
    // The whole-map mode takes no code below "A" and fails at the first.
    int wholeCells = 0;
    const Base::Status whole = Formats::ReadHeightMap(
        path, Formats::HeightMapReading::Whole, [&](int x, int y, int level) {
            if (x < 0 || x > 199 || y < 0 || y > 199 || level < 0 || level > 190) std::abort();
            ++wholeCells;
        });
    if ((whole && wholeCells != 40000) || (!whole && !endedEarly(whole)) || wholeCells > cells)
        std::abort();
    Formats::HeightLevels levels{};
    if (!Formats::ReadHeightMap(path, levels)) std::abort();  // a readable file never fails
    return 0;
}
