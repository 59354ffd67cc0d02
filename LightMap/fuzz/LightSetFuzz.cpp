// The LIGHTS.json reader on arbitrary bytes: it accepts only sets inside the documented
// ranges, and a refusal is a failure with a text naming the problem.
#include "LightMap/Engine/LightSetFile.h"

#include "testing/FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = Testing::WriteInput(data, size);
    const Base::Result<LightMap::LightSet> set = LightMap::ReadLightSet(path);
    if (set) {
        if (set->ambient < 0 || set->ambient > 0xFFFFFF) std::abort();
        for (const auto& light : set->lights) {
            if (light.X < 0 || light.X > 199 || light.Y < 0 || light.Y > 199 || light.Z < 0 ||
                light.Z > 199 || light.Range < 0 || light.Range > 999)
                std::abort();
        }
    } else if (set.status().ok() || set.status().text.empty()) {
        std::abort();
    }
    return 0;
}
