/*
 * Turns failures of three kinds into the number and text the runtime would give: a known number, a
 * file reader's status, and a caught exception. FileRuntimeError and ThrownRuntimeError each pick
 * a RuntimeErrorNumber, the first by looking at the disk where the status is too coarse, the
 * second by the exception's type, and RuntimeError adds the description. Nothing is kept between
 * calls.
 */
#include "Game/Shell/RuntimeErrors.h"

#include <cerrno>
#include <new>
#include <system_error>

namespace Game::Shell {
namespace {

// Stands outside RuntimeErrorNumber, so RuntimeError cannot give it; ThrownRuntimeError builds
// that pair itself.
constexpr std::int32_t kOutOfMemory = 7;

const char* Description(RuntimeErrorNumber number) {
    switch (number) {
        case RuntimeErrorNumber::kTypeMismatch:
            return "Type mismatch";
        case RuntimeErrorNumber::kInternalError:
            return "Internal error";
        case RuntimeErrorNumber::kBadFileName:
            return "Bad file name or number";
        case RuntimeErrorNumber::kFileNotFound:
            return "File not found";
        case RuntimeErrorNumber::kDeviceIoError:
            return "Device I/O error";
        case RuntimeErrorNumber::kDiskFull:
            return "Disk full";
        case RuntimeErrorNumber::kInputPastEndOfFile:
            return "Input past end of file";
        case RuntimeErrorNumber::kPathFileAccessError:
            return "Path/File access error";
        case RuntimeErrorNumber::kPathNotFound:
            return "Path not found";
        case RuntimeErrorNumber::kObjectNotSet:
            return "Object variable or With block variable not set";
    }
    // Reached by a number cast from outside the enumerators. With no default in the switch, a
    // compiler can warn when a new enumerator lacks its text.
    return "Internal error";
}

// Narrows the reason from the outside in: the name, then its folder, then the entry itself. For
// levels/a.dat, a missing levels gives 76, a missing a.dat gives 53, and an a.dat that is there
// but would not open gives 75. The disk is looked at after the failure, so the answer describes
// what is there now.
RuntimeErrorNumber CannotOpenNumber(const std::filesystem::path& file) {
    // A path that ends in a separator has no file name.
    if (file.filename().empty()) return RuntimeErrorNumber::kBadFileName;
    std::error_code code;
    // A bare file name has an empty parent, which would not count as a directory; it lies in the
    // current one.
    const auto folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    if (!std::filesystem::is_directory(folder, code)) return RuntimeErrorNumber::kPathNotFound;
    // symlink_status looks at the link itself, so a link whose target is gone counts as present
    // and falls through to the access error.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, code))) {
        return RuntimeErrorNumber::kFileNotFound;
    }
    // There, but a folder, a dangling link, or a file this user may not read.
    return RuntimeErrorNumber::kPathFileAccessError;
}

RuntimeErrorNumber SystemErrorNumber(const std::error_code& code) {
    // The cases below are errno values, which mean nothing in another category. A stream failure,
    // for one, carries the iostream category and becomes an internal error.
    if (code.category() != std::generic_category() && code.category() != std::system_category()) {
        return RuntimeErrorNumber::kInternalError;
    }
    switch (code.value()) {
        case ENOENT:
            return RuntimeErrorNumber::kFileNotFound;
        case ENOTDIR:
            return RuntimeErrorNumber::kPathNotFound;
        case ENOSPC:
            return RuntimeErrorNumber::kDiskFull;
        case EIO:
            return RuntimeErrorNumber::kDeviceIoError;
        case ENAMETOOLONG:
        case EINVAL:
            return RuntimeErrorNumber::kBadFileName;
        // Refused permission (EACCES) lands here, for example, and gives 75.
        default:
            return RuntimeErrorNumber::kPathFileAccessError;
    }
}

}  // namespace

Game::Core::CurrentError RuntimeError(RuntimeErrorNumber number) {
    return {static_cast<std::int32_t>(number), Description(number)};
}

Game::Core::CurrentError FileRuntimeError(const Base::Status& status,
                                          const std::filesystem::path& file) {
    switch (status.code) {
        case Base::StatusCode::Ok:
            return {};
        case Base::StatusCode::CannotOpen:
            return RuntimeError(CannotOpenNumber(file));
        case Base::StatusCode::CannotRead: {
            // A folder opens for reading here and fails at the first read; the runtime
            // refuses it when opening.
            std::error_code code;
            // If the check itself fails, is_directory gives false and the error is reported as
            // device I/O.
            return RuntimeError(std::filesystem::is_directory(file, code)
                                    ? RuntimeErrorNumber::kPathFileAccessError
                                    : RuntimeErrorNumber::kDeviceIoError);
        }
        case Base::StatusCode::TooShort:
            return RuntimeError(RuntimeErrorNumber::kInputPastEndOfFile);
        case Base::StatusCode::BadValue:
            return RuntimeError(RuntimeErrorNumber::kTypeMismatch);
        case Base::StatusCode::CannotWrite:
            return RuntimeError(RuntimeErrorNumber::kPathFileAccessError);
    }
    return RuntimeError(RuntimeErrorNumber::kInternalError);
}

// Tries the types in turn; a pointer dynamic_cast gives null on a mismatch, so each test falls to
// the next. A filesystem_error is a system_error, so one carrying ENOENT ends as 53, "File not
// found".
Game::Core::CurrentError ThrownRuntimeError(const std::exception& thrown) {
    if (const auto* game = dynamic_cast<const Game::Core::GameError*>(&thrown)) {
        return {game->Number(), game->what()};
    }
    if (dynamic_cast<const std::bad_alloc*>(&thrown) != nullptr) {
        return {kOutOfMemory, "Out of memory"};
    }
    if (const auto* system = dynamic_cast<const std::system_error*>(&thrown)) {
        return RuntimeError(SystemErrorNumber(system->code()));
    }
    return RuntimeError(RuntimeErrorNumber::kInternalError);
}

}  // namespace Game::Shell
