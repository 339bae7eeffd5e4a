#include "core/GameServices.h"

#include "platform/camera/Camera.h"
#include "platform/core/World.h"

namespace wl {
namespace {

// How far past the screen's edges, as a share of its width, a place still counts as seen: a car
// at the edge of the view is one the player has just watched.
constexpr float kSeenMargin = 0.1f;

}  // namespace

GameServices& GameServices::Of(World& world) {
    if (GameServices* services = world.GetModule<GameServices>()) return *services;
    return world.EmplaceModule<GameServices>();
}

void GameServices::PlaySoundAt(SoundEffect effect, glm::vec3 position) const {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(position);
    const float margin = kSeenMargin * static_cast<float>(camera->pixelWidth);
    const bool seen = screen.z > 0 && screen.x > -margin && screen.y > -margin &&
                      screen.x < static_cast<float>(camera->pixelWidth) + margin &&
                      screen.y < static_cast<float>(camera->pixelHeight) + margin;
    if (seen) PlaySound(effect);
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
