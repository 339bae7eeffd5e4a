#include "platform/audio/ClipLibrary.h"

#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace wl {

ClipPtr ClipLibrary::Load(std::string_view path) {
    if (auto found = clips_.find(path); found != clips_.end()) return found->second;
    ClipPtr made = SoundSynth::Make(path);
    if (!made) {
        Log::Error("audio: no sound clip at '{}' (known clips are SoundSynth's recipes and registered clips)", path);
        return nullptr;
    }
    clips_.emplace(std::string(path), made);
    return made;
}

void ClipLibrary::Register(ClipPtr clip) {
    if (!clip) return;
    clips_[clip->path()] = std::move(clip);
}

void ClipLibrary::Preload() {
    for (std::string_view path : SoundSynth::Paths()) Load(path);
}

bool ClipLibrary::Contains(std::string_view path) const {
    if (clips_.contains(path)) return true;
    const auto paths = SoundSynth::Paths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

}  // namespace wl
