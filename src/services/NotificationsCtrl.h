#pragma once
// NotificationsCtrl: the object the game controller spawns at every level start
// ("NotificationsCtrl") for local notifications. The game schedules none, so it does nothing; it
// is where a platform's notification set-up would go.

#include "platform/core/Component.h"

namespace wl {

class NotificationsCtrl : public Component {};

}  // namespace wl
