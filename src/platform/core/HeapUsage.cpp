#include "platform/core/HeapUsage.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WRECKLOT_HEAP_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WRECKLOT_HEAP_ASAN 1
#endif

#if defined(WRECKLOT_HEAP_ASAN)
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// g++ ships the sanitizer runtime without its interface headers; the function is the runtime's
// public one all the same.
#include <cstddef>
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#elif defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

namespace wl {

int64_t HeapUsage::LiveBytes() {
#if defined(WRECKLOT_HEAP_ASAN)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
    // Bytes in use from the arenas plus the blocks malloc mapped on their own.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}

}  // namespace wl
