#pragma once
// WebPage: what the game tells the page it runs in. Its scripts, and the browser test, read the
// latest state as the JSON object `Module.wreckState`, and `Module.wreckSceneShownAt[scene]` as
// the page's clock (ms since the page started loading) at the first frame drawn in each scene.
// A desktop window has no page: there Present() is false and nothing is sent.

#include <functional>
#include <string>

namespace wl {

class WebPage {
public:
    static bool Present();
    /// `json` is one JSON object with at least "scene".
    static void PublishState(const std::string& json);
    /// Called at once, from the browser's event, when the page is hidden (sent away, closed,
    /// reloaded) or shown again: a hidden page runs no frames, so the game must store its
    /// progress there and then. Set once; it lives as long as the page.
    static void OnShownChanged(std::function<void(bool shown)> handler);
};

}  // namespace wl
