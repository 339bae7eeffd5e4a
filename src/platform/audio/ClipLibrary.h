#pragma once
// ClipLibrary: clips by resource path. A path with a recipe is synthesised the first time it is
// asked for and kept; clips registered by hand (tests, files) sit beside them.
// The game asks for all its clips at start-up, one after another. So the first recipe asked for
// starts every recipe not yet made on worker threads, each once, and a load waits only for its
// own clip: the start costs the longest recipe, not the sum of them.

#include "platform/audio/AudioClip.h"

#include <future>
#include <map>
#include <string>
#include <string_view>

namespace wl {

class ClipLibrary {
public:
    /// The clip at `path`; nullptr and a logged error when nothing has that path.
    ClipPtr Load(std::string_view path);
    /// Adds or replaces the clip at its own path.
    void Register(ClipPtr clip);
    /// Synthesises every recipe now (the game does this at start-up so the first sound is not late).
    void Preload();
    bool Contains(std::string_view path) const;

    ClipLibrary() = default;
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;
    /// Waits for recipes still being made.
    ~ClipLibrary();

private:
    void StartRecipes();

    std::map<std::string, ClipPtr, std::less<>> clips_;
    std::map<std::string_view, std::future<ClipPtr>, std::less<>> making_;
    bool started_ = false;
};

}  // namespace wl
