#pragma once
// glowsmith's release: the About box shows it and --version prints it.

namespace LightMap {

inline constexpr const char* kGlowsmithVersion = "4.1.8";

}  // namespace LightMap
