#pragma once
// What the display set-up dialog asks of the machine; clsGraphics answers it.

#include <cstdint>
#include <string>

namespace Game::Graphics {

class SetupEnumeration {
public:
    virtual ~SetupEnumeration() = default;
    // 1 software, 2 hardware, 3 transform-and-lighting hardware; any other kind is false.
    virtual bool EnumerateD3DDrivers(std::int32_t SearchFor) = 0;
    virtual std::string GetHardwareAdapterName() = 0;
    virtual bool EnumerateDisplayModes(std::int32_t Width, std::int32_t Height,
                                       std::int32_t Depth) = 0;
};

}  // namespace Game::Graphics
