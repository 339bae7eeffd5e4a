/*
 * Finds or creates the world's service module and keeps the list of open modal panels, dropping
 * freed ones on each access.
 */
#include "core/GameServices.h"

#include "platform/core/World.h"

namespace wl {

GameServices& GameServices::Of(World& world) {
    if (GameServices* services = world.GetModule<GameServices>()) return *services;
    return world.EmplaceModule<GameServices>();
}

// Removing the panel first keeps it listed once, so one HideModal undoes repeated calls.
void GameServices::ShowModal(Component& panel) {
    HideModal(panel);
    modals_.emplace_back(&panel);
}

void GameServices::HideModal(const Component& panel) {
    std::erase_if(modals_, [&panel](const Ref<Component>& shown) { return !shown || shown.Get() == &panel; });
}

bool GameServices::IsModalShown() {
    std::erase_if(modals_, [](const Ref<Component>& shown) { return !shown; });
    return !modals_.empty();
}

}  // namespace wl
