#pragma once
// Undo and redo of the lights: every change of the lights or the ambient colour is one step
// (a whole drag is one), the last kSteps of them kept. The history holds whole states, which
// are small (a light is a dozen bytes), so undoing never has to know what a step did.

#include "LightMap/Engine/LightSource.h"

#include <cstdint>
#include <deque>

namespace LightMap {

struct LightState {
    LightList lights;
    std::int32_t ambient = 0;
    bool operator==(const LightState& other) const;
};

class LightHistory {
public:
    static constexpr std::size_t kSteps = 50;

    explicit LightHistory(LightState start = {}) : current_(std::move(start)) {}

    // The state after a change: a step when it differs from the last one, and the steps
    // that were undone are gone. False when nothing changed.
    bool Commit(const LightState& state);
    // Forgets every step: a state that did not come from editing (an opened file).
    void Reset(const LightState& state);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The state to go back (or forward) to; the current one when there is none.
    const LightState& Undo();
    const LightState& Redo();
    const LightState& Current() const { return current_; }

private:
    LightState current_;
    std::deque<LightState> undo_;
    std::deque<LightState> redo_;
};

}  // namespace LightMap
