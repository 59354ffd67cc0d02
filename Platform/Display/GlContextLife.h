#pragma once
// Shared by the GL context and everything that owns GL names: a name is only deleted while
// its context is still alive (a texture may outlive the display that made it).

namespace display {

class GlContextLife {
public:
    bool Alive() const { return alive_; }
    void End() { alive_ = false; }

private:
    bool alive_ = true;
};

}  // namespace display
