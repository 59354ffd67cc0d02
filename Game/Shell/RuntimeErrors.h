#pragma once
// The runtime errors a game routine can catch that are not DirectX result codes: reading a
// level's files, above all. Each carries the number and description the runtime gives it,
// so a log entry reads the same as one the runtime itself would have raised.

#include <cstdint>
#include <exception>
#include <filesystem>

#include "Base/Status.h"
#include "Game/Core/GameError.h"

namespace Game::Shell {

// The runtime's own numbers. None of them is a DirectX result code or one of the generic
// COM numbers the DirectX tables are keyed by, so each logs "<NONE>" on every table line.
enum class RuntimeErrorNumber : std::int32_t {
    kTypeMismatch = 13,
    kInternalError = 51,
    kBadFileName = 52,
    kFileNotFound = 53,
    kDeviceIoError = 57,
    kDiskFull = 61,
    kInputPastEndOfFile = 62,
    kPathFileAccessError = 75,
    kPathNotFound = 76,
    kObjectNotSet = 91,
};

// The error with its number and the runtime's description of it ("File not found", ...).
Game::Core::CurrentError RuntimeError(RuntimeErrorNumber number);

// The error the runtime would have raised reading `file` when a reader gave `status` (not a
// success). A file that cannot be opened is told apart by what lies at its name now: a
// missing folder, a missing file, or something there that may not be read.
Game::Core::CurrentError FileRuntimeError(const Base::Status& status,
                                          const std::filesystem::path& file);

// The error a routine caught as an exception: a GameError keeps its own number and text,
// running out of memory is the runtime's "Out of memory" (7, as the DirectX tables key it),
// a failed file system call is told by its reason, anything else is an internal error.
Game::Core::CurrentError ThrownRuntimeError(const std::exception& thrown);

}  // namespace Game::Shell
