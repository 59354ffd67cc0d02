#pragma once
// Undo and redo: a bounded stack of the states before each step, and of the states undone.
//
// A step records whatever it is about to change (the cells only for a paint stroke, the cells
// and the texture sets for an import); undoing it captures the same parts of the current
// state so that redo can bring them back.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

namespace TextureMap {

template <class Step>
class EditHistory {
public:
    explicit EditHistory(std::size_t limit) : limit_(limit) {}

    // A new step: before is what it changed. Anything undone can no longer be redone.
    void Record(Step before) {
        undo_.push_back(std::move(before));
        if (undo_.size() > limit_) undo_.pop_front();
        redo_.clear();
    }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // Returns the state to restore, after handing capture the step so that it can record the
    // matching parts of the current state for redo. Nothing when there is nothing to undo.
    std::optional<Step> Undo(const std::function<Step(const Step&)>& capture) {
        return Move(undo_, redo_, capture);
    }
    std::optional<Step> Redo(const std::function<Step(const Step&)>& capture) {
        return Move(redo_, undo_, capture);
    }

    void Clear() {
        undo_.clear();
        redo_.clear();
    }

private:
    std::optional<Step> Move(std::deque<Step>& from, std::deque<Step>& to,
                             const std::function<Step(const Step&)>& capture) {
        if (from.empty()) return std::nullopt;
        Step restore = std::move(from.back());
        from.pop_back();
        to.push_back(capture(restore));
        if (to.size() > limit_) to.pop_front();
        return restore;
    }

    std::size_t limit_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
};

}  // namespace TextureMap
