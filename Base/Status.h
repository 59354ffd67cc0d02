#pragma once
// The result a reader or writer hands back: whether it worked and, when it did not, why, twice over
// — a code for the program to act on and a text for the person reading it. Callers branch on the
// code, never on the text, so a message can be reworded (or name a file whose own name reads like a
// reason) without changing what the program does.

#include <string>
#include <string_view>
#include <utility>

namespace Base {

enum class StatusCode {
    Ok,
    CannotOpen,   // the file is missing or may not be opened
    CannotRead,   // the file opened, then reading it failed
    TooShort,     // the content ends before everything the format needs
    BadValue,     // a character, code or value the format does not allow
    CannotWrite,  // the file or store could not be written; whatever was there before is still
                  // there
};

// "CannotOpen", ...: the code's own name, for logs and test failures.
constexpr std::string_view StatusCodeName(StatusCode code) {
    switch (code) {
        case StatusCode::Ok:
            return "Ok";
        case StatusCode::CannotOpen:
            return "CannotOpen";
        case StatusCode::CannotRead:
            return "CannotRead";
        case StatusCode::TooShort:
            return "TooShort";
        case StatusCode::BadValue:
            return "BadValue";
        case StatusCode::CannotWrite:
            return "CannotWrite";
    }
    return "?";
}

struct [[nodiscard]] Status {
    StatusCode code = StatusCode::Ok;
    // Empty on success; otherwise the whole message, naming the file and the reason.
    std::string text;

    Status() = default;
    Status(StatusCode failure, std::string message) : code(failure), text(std::move(message)) {}

    static Status Success() { return {}; }

    bool ok() const { return code == StatusCode::Ok; }
    explicit operator bool() const { return ok(); }
};

}  // namespace Base
