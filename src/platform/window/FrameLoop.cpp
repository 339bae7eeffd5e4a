/*
 * Runs a frame callback until it returns false, then the finish callback once. On the desktop this
 * is a plain loop; in a browser the callbacks move to the heap, because Run returns first and
 * BrowserFrame needs them later.
 */
#include "platform/window/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <memory>

namespace wl {
namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<void()> finish;
};

#ifdef __EMSCRIPTEN__
void BrowserFrame(void* arg) {
    auto* frames = static_cast<Frames*>(arg);
    if (frames->frame()) return;
    // Cancelled before the callbacks are freed, so the browser cannot call again with a dangling
    // pointer.
    emscripten_cancel_main_loop();
    // Takes back the ownership Run released.
    std::unique_ptr<Frames> done(frames);
    done->finish();
}
#endif

}  // namespace

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> finish) {
    auto frames = std::make_unique<Frames>(Frames{std::move(frame), std::move(finish)});
#ifdef __EMSCRIPTEN__
    const bool unpaced = EM_ASM_INT({ return new URLSearchParams(location.search).get('vsync') === 'off' ? 1 : 0; });
    // Not simulating an endless loop: main returns normally and the runtime stays for the frames.
    emscripten_set_main_loop_arg(&BrowserFrame, frames.release(), 0, false);
    // The timing can be changed only once a main loop is set.
    if (unpaced) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
#else
    while (frames->frame()) {
    }
    frames->finish();
#endif
}

bool FrameLoop::ReturnsAtOnce() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

}  // namespace wl
