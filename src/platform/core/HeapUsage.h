#pragma once
// HeapUsage: the bytes the process holds on its heap right now, for watching a long run stay
// flat. Under AddressSanitizer it is the sanitizer's own count of live allocations (its allocator
// replaces malloc, so glibc's figures would say nothing); otherwise glibc's count of bytes in use;
// 0 where neither is cheap to ask (the browser).

#include <cstdint>

namespace wl {

class HeapUsage {
public:
    /// The bytes allocated and not yet freed.
    static int64_t LiveBytes();
};

}  // namespace wl
