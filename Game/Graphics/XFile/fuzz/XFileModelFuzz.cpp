// The .x loading path on arbitrary bytes: a model the reader accepts has something to draw,
// every face corner names one of its group's vertices, and a refusal names the reason.
#include "Game/Graphics/XFile/XFileReader.h"

#include "testing/FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = Testing::WriteInput(data, size, ".x");
    const auto read = Game::Graphics::XFile::ReadXFileModel(path);
    if (!read) {
        if (read.status().text.empty()) std::abort();
        return 0;
    }
    const Game::Graphics::XFile::Model& model = *read;
    if (model.groups.empty()) std::abort();
    for (const auto& group : model.groups) {
        for (const auto& face : group.faces) {
            for (const std::uint32_t corner : face) {
                if (corner >= group.vertices.size()) std::abort();
            }
        }
    }
    return 0;
}
