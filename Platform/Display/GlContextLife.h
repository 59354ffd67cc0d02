#pragma once
// Shared by the GL context and everything that owns GL names: a name is only deleted while
// its context is still alive (a texture may outlive the display that made it). The epoch
// moves on whenever GL state is changed outside the device (text, flips, texture uploads),
// so the device knows to set its own state again; before that, the device draws what it has
// merged so far, so outside GL work sees (and comes after) every draw made before it.
// Text changes only a few switches and bindings, and says so, so the device sets those
// again and not the rest (its uniforms, its sampler's filters).

#include <functional>
#include <utility>

namespace Platform::Display {

class GlContextLife {
public:
    bool Alive() const { return alive_; }
    void End() { alive_ = false; }
    unsigned Epoch() const { return epoch_; }
    void Touch() {
        if (beforeOutsideUse_) beforeOutsideUse_();
        ++epoch_;
    }
    // For outside work that changed nothing but the program, the vertex array and array
    // buffer, the viewport, the depth test, culling, polygon mode and blending, and texture
    // unit 0 (its texture and sampler).
    unsigned DrawingEpoch() const { return drawingEpoch_; }
    void TouchDrawingState() {
        if (beforeOutsideUse_) beforeOutsideUse_();
        ++drawingEpoch_;
    }
    void SetBeforeOutsideUse(std::function<void()> hook) { beforeOutsideUse_ = std::move(hook); }
    // The framebuffer the picture is drawn into: the window's (0) or the display's off-screen
    // target. The display may change it between frames, and moves the epoch on when it does.
    unsigned DrawFramebuffer() const { return drawFramebuffer_; }
    void SetDrawFramebuffer(unsigned framebuffer) { drawFramebuffer_ = framebuffer; }

private:
    bool alive_ = true;
    unsigned epoch_ = 0;
    unsigned drawingEpoch_ = 0;
    unsigned drawFramebuffer_ = 0;
    std::function<void()> beforeOutsideUse_;
};

}  // namespace Platform::Display
