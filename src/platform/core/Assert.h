#pragma once
// WL_ASSERT: a programmer's mistake (a builder that forgot a reference, an enum out of range)
// stops a Debug build at once with a message that says what is missing. Release builds compile
// it away; the code after it must then still be safe, usually by returning quietly.
//
//   WL_ASSERT(stackContainer, "TruckForkLift: the template gives no stackContainer");

#include <cstdio>
#include <cstdlib>

namespace wl {

[[noreturn]] inline void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion '%s' failed: %s\n", file, line, condition, message);
    std::abort();
}

}  // namespace wl

#ifdef NDEBUG
#define WL_ASSERT(condition, message) ((void)sizeof(!(condition)))  // checked by the compiler, never run
#else
#define WL_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::wl::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif
