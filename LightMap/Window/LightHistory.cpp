/*
 * Keeps whole light states on two stacks around the current one. Commit pushes the replaced state
 * for undo and empties redo, while Undo and Redo each move one state across.
 */
#include "LightMap/Window/LightHistory.h"

namespace LightMap {

namespace {

// A field left out here could change without Commit seeing a new step.
bool SameLight(const LightSource& a, const LightSource& b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.StartR == b.StartR && a.StartG == b.StartG &&
           a.StartB == b.StartB && a.EndR == b.EndR && a.EndG == b.EndG && a.EndB == b.EndB &&
           a.Range == b.Range && a.Enabled == b.Enabled;
}

}  // namespace

bool LightState::operator==(const LightState& other) const {
    if (ambient != other.ambient || lights.size() != other.lights.size()) return false;
    for (std::size_t i = 0; i < lights.size(); ++i) {
        if (!SameLight(lights[i], other.lights[i])) return false;
    }
    return true;
}

bool LightHistory::Commit(const LightState& state) {
    if (state == current_) return false;
    undo_.push_back(std::move(current_));
    // The 51st step drops the oldest. Redo needs no such trim: states only move between the
    // stacks, so together they never exceed kSteps.
    if (undo_.size() > kSteps) undo_.pop_front();
    current_ = state;
    redo_.clear();
    return true;
}

void LightHistory::Reset(const LightState& state) {
    current_ = state;
    undo_.clear();
    redo_.clear();
}

// The returned reference is to current_, so its contents change with the next Commit, Reset, Undo
// or Redo.
const LightState& LightHistory::Undo() {
    if (undo_.empty()) return current_;
    redo_.push_back(std::move(current_));
    current_ = std::move(undo_.back());
    undo_.pop_back();
    return current_;
}

const LightState& LightHistory::Redo() {
    if (redo_.empty()) return current_;
    undo_.push_back(std::move(current_));
    current_ = std::move(redo_.back());
    redo_.pop_back();
    return current_;
}

}  // namespace LightMap
