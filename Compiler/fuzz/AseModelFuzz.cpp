// The ASE reader, the line filter and the object collector together on arbitrary bytes: each
// step either succeeds or fails with an error report, and what the collector accepts is a
// model whose every triangle corner was read.
#include "Compiler/Engine/clsMeshpress.h"

#include "testing/FuzzFile.h"

#include <cstdlib>

using namespace Compiler;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Testing::WriteInput(data, size).string();
    clsMeshpress press;
    if (!press.ReadASEFile(path)) {
        if (press.LastError().Description.empty()) std::abort();
        return 0;
    }
    if (press.FilterLines() != true) std::abort();
    if (!press.CollectObjects()) {
        if (press.LastError().Description.empty()) std::abort();
        return 0;
    }
    if (press.ObjectCount < 0 || press.Objects.size() < static_cast<std::size_t>(press.ObjectCount))
        std::abort();
    for (std::int32_t i = 1; i <= press.ObjectCount; ++i) {
        const ObjectRecord& object = press.Objects[static_cast<std::size_t>(i)];
        // The saver writes the declared triangles, so each of those must have been read.
        if (object.Faces.size() < static_cast<std::size_t>(object.NumFaces)) std::abort();
        for (std::int32_t n = 0; n < object.NumFaces; ++n) {
            if (!object.faceRead[static_cast<std::size_t>(n)]) std::abort();
        }
    }
    return 0;
}
