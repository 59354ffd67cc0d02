#pragma once
// What a function that makes something hands back across a module boundary: the thing it made,
// or the Status saying why it could not. The value is there exactly when the status is ok, so a
// caller cannot read a half-made value by forgetting to look.

#include "Base/Status.h"

#include <optional>
#include <utility>

namespace Base {

template <typename T>
class [[nodiscard]] Result {
public:
    // Success, holding value.
    Result(T value) : value_(std::move(value)) {}

    // Failure. An ok status carries no value to hand on, so it is taken as a failure of its own
    // rather than a success with nothing in it.
    Result(Status failure) : status_(std::move(failure)) {
        if (status_.ok()) status_ = Status(StatusCode::BadValue, "no value was made");
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Success() when there is a value.
    const Status& status() const { return status_; }

    // The value; only when ok().
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }

private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace Base
