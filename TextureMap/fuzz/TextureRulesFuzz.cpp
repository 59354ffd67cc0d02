// The RULES.json reader on arbitrary bytes: a refusal names the problem and leaves the rules
// as they were; accepted set names are bare file names.
#include "TextureMap/Engine/TextureRules.h"

#include "testing/FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = Testing::WriteInput(data, size);
    TextureMap::TextureRules rules;
    rules.sets[0] = "kept.bmp";
    std::string error;
    if (TextureMap::ReadTextureRules(path, rules, error)) {
        for (const auto& name : rules.sets) {
            if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
                std::abort();
        }
    } else if (error.empty() || rules.sets[0] != "kept.bmp") {
        std::abort();
    }
    return 0;
}
