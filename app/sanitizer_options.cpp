// Sanitizer builds only: the Mesa GL driver keeps allocations for the life of the process and is
// unloaded at exit, which the leak checker would report against an unknown module. Keep the
// driver mapped so its frames have names, and leave its allocations out of the leak report.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace {
struct KeepGlDriverLoaded {
    KeepGlDriverLoaded() {
        for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "libLLVM-15.so.1"})
            dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    }
} keepGlDriverLoaded;
}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libgallium\n";
}
#endif
