/*
 * Passes preference reads and writes straight to the world's store, keeping no copy of its own,
 * and takes one frame time off the shared panel cooldowns per update.
 */
#include "core/PrefsCtrl.h"

#include "core/GameServices.h"
#include "core/LongLivedService.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace wl {

int PrefsCtrl::GetInt(std::string_view key, int defaultValue) const { return world().preferences().GetInt(key, defaultValue); }

std::string PrefsCtrl::GetString(std::string_view key, std::string_view defaultValue) const {
    return world().preferences().GetString(key, defaultValue);
}

void PrefsCtrl::SetInt(std::string_view key, int value) { world().preferences().SetInt(key, value); }

void PrefsCtrl::SetString(std::string_view key, std::string_view value) { world().preferences().SetString(key, value); }

// The claim also disables a later copy, which keeps it from ticking the shared cooldowns a second
// time each frame.
void PrefsCtrl::Awake() { ClaimLongLivedInstance(*this, Instance); }

void PrefsCtrl::Update() { GameServices::Of(world()).panels.Tick(world().time().deltaTime()); }

void PrefsCtrl::OnDestroy() { Log::Info("OnDestroy"); }

}  // namespace wl
