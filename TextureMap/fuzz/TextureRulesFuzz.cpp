// The RULES.json reader on arbitrary bytes: a refusal is a failure with a text naming the
// problem; accepted set names are bare file names.
#include "TextureMap/Engine/TextureRules.h"

#include "testing/FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = Testing::WriteInput(data, size);
    const Base::Result<TextureMap::TextureRules> rules = TextureMap::ReadTextureRules(path);
    if (rules) {
        for (const auto& name : rules->sets) {
            if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
                std::abort();
        }
    } else if (rules.status().ok() || rules.status().text.empty()) {
        std::abort();
    }
    return 0;
}
