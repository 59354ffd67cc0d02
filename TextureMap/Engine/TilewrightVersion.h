#pragma once
// tilewright's release: the About box shows it and --version prints it.

namespace TextureMap {

inline constexpr const char* kTilewrightVersion = "1.2.7";

}  // namespace TextureMap
