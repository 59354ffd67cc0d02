// The LIGHTS.json reader on arbitrary bytes: it accepts only sets inside the documented
// ranges, and a refusal names the problem and leaves the set as it was.
#include "LightMap/Engine/LightSetFile.h"

#include "testing/FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = Testing::WriteInput(data, size);
    LightMap::LightSet set;
    set.ambient = 0x123456;
    std::string error;
    if (LightMap::ReadLightSet(path, set, error)) {
        if (set.ambient < 0 || set.ambient > 0xFFFFFF) std::abort();
        for (const auto& light : set.lights) {
            if (light.X < 0 || light.X > 199 || light.Y < 0 || light.Y > 199 || light.Z < 0 ||
                light.Z > 199 || light.Range < 0 || light.Range > 999)
                std::abort();
        }
    } else if (error.empty() || set.ambient != 0x123456 || !set.lights.empty()) {
        std::abort();
    }
    return 0;
}
