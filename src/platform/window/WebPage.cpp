/*
 * Links the game to the browser page around it; in other builds Present is false and the remaining
 * calls do nothing. The handler given to OnShownChanged travels as a raw pointer through the
 * browser's listeners to the two callbacks.
 */
#include "platform/window/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace wl {
namespace {

#ifdef __EMSCRIPTEN__
using ShownHandler = std::function<void(bool)>;

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* handler) {
    (*static_cast<ShownHandler*>(handler))(!event->hidden);
    return EM_FALSE;
}

// Leaving the page counts as being hidden, so the handler hears of it before the page goes.
const char* Unloading(int, const void*, void* handler) {
    (*static_cast<ShownHandler*>(handler))(false);
    return nullptr;  // no "leave this page?" question
}
#endif

}  // namespace

bool WebPage::Present() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

void WebPage::PublishState([[maybe_unused]] const std::string& json) {
#ifdef __EMSCRIPTEN__
    // Replaces the published state each time, but records a scene's time only at its first
    // appearance. The text must be valid JSON, or the parse throws.
    EM_ASM(
        {
            const state = JSON.parse(UTF8ToString($0));
            Module.wreckState = state;
            const shown = (Module.wreckSceneShownAt = Module.wreckSceneShownAt || {});
            if (!(state.scene in shown)) shown[state.scene] = performance.now();
        },
        json.c_str());
#endif
}

void WebPage::OnShownChanged([[maybe_unused]] std::function<void(bool shown)> handler) {
#ifdef __EMSCRIPTEN__
    // Kept for the page's lifetime, as the browser's listeners are.
    auto* kept = new ShownHandler(std::move(handler));
    emscripten_set_visibilitychange_callback(kept, EM_FALSE, &VisibilityChanged);
    emscripten_set_beforeunload_callback(kept, &Unloading);
#endif
}

}  // namespace wl
