#include "platform/audio/ClipLibrary.h"

#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <system_error>

namespace wl {

ClipLibrary::~ClipLibrary() {
    for (std::future<void>& future : making_) future.wait();
}

void ClipLibrary::AddRecipes() {
    recipesAdded_ = true;
    for (std::string_view path : SoundSynth::Paths()) {
        if (!clips_.contains(path)) clips_.emplace(std::string(path), SoundSynth::Make(path));
    }
#ifndef __EMSCRIPTEN__
    // A page has one thread: there each clip is made when it is first played.
    if (!listening_) return;
    for (const auto& [path, clip] : clips_) {
        if (clip->made()) continue;
        // Recipes are pure functions of their path, and a clip makes its samples once whoever asks
        // first, so they run side by side safely.
        try {
            making_.push_back(std::async(std::launch::async, [clip = clip] { clip->samples(); }));
        } catch (const std::system_error&) {
            return;  // no thread to spare: the rest are made on first use
        }
    }
#endif
}

ClipPtr ClipLibrary::Load(std::string_view path) {
    if (!recipesAdded_) AddRecipes();
    if (auto found = clips_.find(path); found != clips_.end()) return found->second;
    Log::Error("audio: no sound clip at '{}' (known clips are SoundSynth's recipes and registered clips)", path);
    return nullptr;
}

void ClipLibrary::Register(ClipPtr clip) {
    if (!clip) return;
    // Recipes are added only for paths not taken, so this one stays.
    clips_[clip->path()] = std::move(clip);
}

void ClipLibrary::Preload() {
    for (std::string_view path : SoundSynth::Paths()) {
        if (ClipPtr clip = Load(path)) clip->samples();
    }
}

bool ClipLibrary::Contains(std::string_view path) const {
    if (clips_.contains(path)) return true;
    const auto paths = SoundSynth::Paths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

}  // namespace wl
