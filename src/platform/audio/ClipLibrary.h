#pragma once
// ClipLibrary: clips by resource path. A path with a recipe gets its clip (SoundSynth's, made on
// first read of its samples) the first time it is asked for, and keeps it; clips registered by
// hand (tests, files) sit beside them.
//
// When someone listens (SetListening), the first load also starts making every recipe's samples
// side by side on worker threads, so the first sound is not late and start-up costs the longest
// recipe, not the sum of them. When nobody listens (a headless run into silence) no sound is made.

#include "platform/audio/AudioClip.h"

#include <future>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class ClipLibrary {
public:
    /// The clip at `path`; nullptr and a logged error when nothing has that path.
    ClipPtr Load(std::string_view path);
    /// Adds or replaces the clip at its own path.
    void Register(ClipPtr clip);
    /// Makes every recipe's samples now.
    void Preload();
    bool Contains(std::string_view path) const;
    /// Whether what is played is heard (set by the audio module from its backend).
    void SetListening(bool listening) { listening_ = listening; }

    ClipLibrary() = default;
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;
    /// Waits for recipes still being made.
    ~ClipLibrary();

private:
    void AddRecipes();

    std::map<std::string, ClipPtr, std::less<>> clips_;
    std::vector<std::future<void>> making_;
    bool recipesAdded_ = false;
    bool listening_ = true;
};

}  // namespace wl
