#pragma once
// brassvolt-level --watch: when to build again. The folder is looked at every
// kSourceLookMs; a build is due once what it holds (the level's sources, each with its time
// and size, or why the folder cannot be a level) differs from what the last build saw and
// has then stayed the same for kQuietMs, so an editor's save in several writes, or a
// designer saving two files one after the other, gives one build.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Level {

inline constexpr std::int64_t kSourceLookMs = 50;
inline constexpr std::int64_t kQuietMs = 200;

// What the level folder holds now, as far as a build reads it.
struct SourceState {
    struct Source {
        std::filesystem::path file;
        bool exists = false;
        std::int64_t time = 0;
        std::uintmax_t size = 0;
        bool operator==(const Source&) const = default;
    };
    std::vector<Source> sources;
    std::string refusal;  // why the folder is no level now; empty when it is one
    bool operator==(const SourceState&) const = default;
};
SourceState ReadSourceState(const std::filesystem::path& folder);

class SourceWatch {
public:
    // The state the last build was made from.
    void Built(const SourceState& state) { built_ = state; }
    // One look at `state` at `nowMs` (a steady clock): true when a build is due now.
    bool Look(const SourceState& state, std::int64_t nowMs);

private:
    std::optional<SourceState> built_;
    std::optional<SourceState> changed_;  // the newest state seen since the last build
    std::int64_t changedAt_ = 0;
};

}  // namespace Level
