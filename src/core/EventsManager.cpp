/*
 * Claims the shared hub instance on waking, and logs the wrecklot change before its handlers run.
 */
#include "core/EventsManager.h"

#include "core/LongLivedService.h"
#include "platform/core/Log.h"

namespace wl {

void EventsManager::Awake() { ClaimLongLivedInstance(*this, Instance); }

void EventsManager::OnAreaIsWrecklot(bool isWrecklot) {
    Log::Info("{}", isWrecklot ? "True" : "False");
    ActionAreaIsWrecklot.Raise(isWrecklot);
}

}  // namespace wl
