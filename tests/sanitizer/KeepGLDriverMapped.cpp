// Linked into the game only in sanitizer builds. Mesa's software GL driver is unloaded when the
// window closes, before LeakSanitizer looks at exit; the records it still held through its own
// globals then look leaked, with frames no suppression can name ("<unknown module>"). Loaded once
// more, never to be unloaded, the driver keeps them reachable, as they are.
#include <dlfcn.h>

#include <initializer_list>

namespace {

const bool kDriverKept = [] {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"}) {
        if (dlopen(path, RTLD_LAZY | RTLD_NODELETE)) return true;
    }
    return false;
}();

}  // namespace
