/*
 * Walks the loaded shared objects, collects those whose path contains one of a few GL library
 * names, and reopens each so that it stays in memory. It pins only what is loaded at the time of
 * the call, so it has to run after the driver is loaded and before it is released.
 */
#include "Platform/Display/DriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

namespace Platform::Display {

void PinLoadedGlDriver() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const char* name = info->dlpi_name;
            if (name == nullptr) return 0;
            bool driver = false;
            for (const char* part :
                 {"_dri.so", "libgallium", "libEGL", "libGLX", "libglapi", "libGL.so", "libgbm"}) {
                driver = driver || std::strstr(name, part) != nullptr;
            }
            if (driver) {
                static_cast<std::vector<std::string>*>(data)->push_back(name);
            }
            // Zero lets the walk go on to the next object; another value would stop it.
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) {
        // RTLD_NOLOAD only takes another reference; RTLD_NODELETE makes it permanent.
        dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

}  // namespace Platform::Display
