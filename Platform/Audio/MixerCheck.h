#pragma once
// The one place where the mixer's and SDL's audio results are looked at: every call that can
// fail goes through here, so a failure always becomes a Status naming the call and SDL's own
// reason, and nothing above this folder sees an SDL error code.

#include <string_view>

#include "Base/Status.h"

namespace Platform::Audio {

// Success for a result of 0 or more (SDL's and the mixer's "it worked"); otherwise a failure
// "what: reason" with SDL's last error text.
Base::Status CheckResult(int result, std::string_view what);
// Success for a pointer that is not null; otherwise the same failure.
Base::Status CheckMade(const void* made, std::string_view what);

}  // namespace Platform::Audio
