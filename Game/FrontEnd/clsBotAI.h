#pragma once
// The computer opponents' difficulty: 0 easy, 1 medium, 2 hard, 3 impossible.

#include <cstdint>

#include "Game/Core/EngineViews.h"

namespace Game::FrontEnd {

class clsBotAI : public Game::Core::DifficultySetting {
public:
    bool Initialise() {
        difficulty_ = 0;
        return true;
    }
    void Terminate() {}
    void SetDifficulty(std::int32_t value) { difficulty_ = value; }
    std::int32_t GetDifficulty() const override { return difficulty_; }

private:
    std::int32_t difficulty_ = 0;
};

}  // namespace Game::FrontEnd
