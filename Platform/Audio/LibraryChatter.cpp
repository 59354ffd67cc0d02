#include "Platform/Audio/LibraryChatter.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace Platform::Audio {
namespace {

void Silent(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(ErrorHandler);

}  // namespace

void QuietAlsa() {
    // The same shared library SDL opens by its soname; it stays loaded for the process, as
    // SDL's own handle keeps it.
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return false;
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(Silent);
        return set != nullptr;
    }();
    (void)done;
}

MutedStderr::MutedStderr() {
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(null, STDERR_FILENO);
    close(null);
}

MutedStderr::~MutedStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

}  // namespace Platform::Audio
