#include "leak_check.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

// LeakSanitizer looks for leaks at exit, after Qt has closed the display and Mesa has unloaded
// its driver: what the driver still held then looks leaked, with stacks into a library that is
// gone, which no suppression can name (and full stacks deadlock in the driver's code generator).
// Kept loaded, the driver keeps those blocks reachable.
void tessaly::testing::keepOpenGlDriverLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            const std::string_view name = info->dlpi_name;
            if (name.find("/dri/") != std::string_view::npos)
                static_cast<std::vector<std::string>*>(found)->emplace_back(name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers)
        dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// libdbus keeps the buffers of its connection until a shutdown call that Qt never makes.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
