#pragma once
// The player's object as the shell sets it up.

#include <cstdint>

namespace frontend {

class clsObject {
public:
    std::int16_t renderHeight = 0;
};

}  // namespace frontend
