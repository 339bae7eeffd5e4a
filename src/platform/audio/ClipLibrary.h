#pragma once
// ClipLibrary: clips by resource path. A path with a recipe is synthesised the first time it is
// asked for and kept; clips registered by hand (tests, files) sit beside them.

#include "platform/audio/AudioClip.h"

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

private:
    std::map<std::string, ClipPtr, std::less<>> clips_;
};

}  // namespace wl
