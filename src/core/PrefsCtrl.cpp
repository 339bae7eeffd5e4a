#include "core/PrefsCtrl.h"

#include "core/LongLivedService.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>

namespace wl {

int PrefsCtrl::GetInt(std::string_view key, int defaultValue) const { return world().preferences().GetInt(key, defaultValue); }

std::string PrefsCtrl::GetString(std::string_view key, std::string_view defaultValue) const {
    return world().preferences().GetString(key, defaultValue);
}

void PrefsCtrl::SetInt(std::string_view key, int value) { world().preferences().SetInt(key, value); }

void PrefsCtrl::SetString(std::string_view key, std::string_view value) { world().preferences().SetString(key, value); }

std::vector<float*>& PrefsCtrl::CooldownTimers() {
    static std::vector<float*> timers;
    return timers;
}

void PrefsCtrl::AddCooldownTimer(float& timer) {
    std::vector<float*>& timers = CooldownTimers();
    if (std::find(timers.begin(), timers.end(), &timer) == timers.end()) timers.push_back(&timer);
}

void PrefsCtrl::Awake() { ClaimLongLivedInstance(*this, Instance); }

void PrefsCtrl::Update() {
    const float dt = world().time().deltaTime();
    for (float* timer : CooldownTimers()) *timer -= dt;
}

void PrefsCtrl::OnDestroy() { Log::Info("OnDestroy"); }

}  // namespace wl
