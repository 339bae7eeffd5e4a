/*
 * Hands out one shared clip per path and keeps it for later loads. The first load of a path not
 * yet stored launches the recipes; their futures wait in making_ until Load or Register takes them
 * out, and finished clips live in clips_. The workers touch neither map, they only return a clip.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace wl {

ClipLibrary::~ClipLibrary() {
    for (auto& [path, future] : making_) future.wait();
}

void ClipLibrary::StartRecipes() {
    started_ = true;
    for (std::string_view path : SoundSynth::Paths()) {
        // A clip registered before the first synthesis keeps its place, and its recipe is not
        // launched.
        if (clips_.contains(path)) continue;
        // Recipes are pure functions of their path, so they run side by side safely.
        making_.emplace(path, std::async(std::launch::async, [path] { return SoundSynth::Make(path); }));
    }
}

ClipPtr ClipLibrary::Load(std::string_view path) {
    if (auto found = clips_.find(path); found != clips_.end()) return found->second;
    if (!started_) StartRecipes();
    ClipPtr made;
    if (auto pending = making_.find(path); pending != making_.end()) {
        made = pending->second.get();
        making_.erase(pending);
    } else {
        // Once started, a recipe's path is in clips_ or making_, so this is reached for other
        // paths, and Make returns null.
        made = SoundSynth::Make(path);
    }
    if (!made) {
        Log::Error("audio: no sound clip at '{}' (known clips are SoundSynth's recipes and registered clips)", path);
        return nullptr;
    }
    clips_.emplace(std::string(path), made);
    return made;
}

void ClipLibrary::Register(ClipPtr clip) {
    if (!clip) return;
    // A clip registered by hand wins over a recipe still being made for its path.
    if (auto pending = making_.find(clip->path()); pending != making_.end()) {
        pending->second.wait();
        making_.erase(pending);
    }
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
