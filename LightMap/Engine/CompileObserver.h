#pragma once
// What a compile tells whoever watches it (the progress window, the command line, tests).
// Every call comes on the thread that started the compile.

#include <cstdint>
#include <string>

namespace LightMap {

class CompileObserver {
public:
    virtual ~CompileObserver() = default;
    // The task text: "Lighting vertices...", ..., and version 1's elapsed-time line.
    virtual void TaskChanged(const std::string& task) { (void)task; }
    // Both bars in 0..100: the current phase and the whole compile.
    virtual void ProgressChanged(int current, int overall) {
        (void)current;
        (void)overall;
    }
    // Version 1 draws its preview pixel by pixel, then asks for one refresh.
    virtual void DrawPixel(int px, int py, std::int32_t packedRgb) {
        (void)px;
        (void)py;
        (void)packedRgb;
    }
    virtual void RefreshPreview() {}
};

}  // namespace LightMap
