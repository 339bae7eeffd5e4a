/*
 * Lets the player take one forklift preset at a time from a pad. currentLevel picks the preset,
 * and its entry in levels serves both as the index of the child look to show and as the capacity
 * handed to the bonus forklift. isReady gates the pickup: OnPlayerEnter clears it and the Space
 * key in Update sets it again. Awake gathers the looks before Start shows one.
 */
#include "vehicles/FakeForkliftChooser.h"

#include "core/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace wl {
namespace {

constexpr glm::vec3 kPowerUpAt{-6, 0, -5};

// An index past the end reads the last entry and an empty list gives 0, so a levelsSpeed shorter
// than levels still yields a value.
int At(const std::vector<int>& values, int index) {
    if (values.empty()) return 0;
    return values[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))];
}

}  // namespace

void FakeForkliftChooser::Awake() {
    const Transform& looks = transform();
    for (int i = 0; i < looks.childCount(); ++i) listForklift.emplace_back(&looks.GetChild(i)->gameObject());
    HideAll();
}

void FakeForkliftChooser::Start() {
    if (Label* label = textRide.Get()) label->SetText("RIDE!");
    ShowPreset();
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionPowerUpEnded.Subscribe<&FakeForkliftChooser::OnPowerUpEnded>(this);
        subscribed_ = true;
    }
}

void FakeForkliftChooser::OnDestroy() {
    if (subscribed_ && EventsManager::Instance)
        EventsManager::Instance->ActionPowerUpEnded.Unsubscribe<&FakeForkliftChooser::OnPowerUpEnded>(this);
    subscribed_ = false;
}

// With three presets, currentLevel goes 0, 1, 2 and then stays at 2; with none it stays at 0.
// HideAll runs first because ShowPreset only switches a look on.
void FakeForkliftChooser::Update() {
    const Input* input = Input::Of(world());
    if (!input || !input->GetKeyDown(Key::Space)) return;
    if (Label* label = textRide.Get()) label->SetText("UPGRADE");
    isReady = true;
    // The last preset stays once reached: there is no look past it.
    currentLevel = std::min(currentLevel + 1, std::max(0, static_cast<int>(levels.size()) - 1));
    HideAll();
    ShowPreset();
}

void FakeForkliftChooser::OnPlayerEnter() {
    if (!isReady) return;
    EventsManager* hub = EventsManager::Instance.Get();
    if (firstTime) {
        firstTime = false;
        if (hub) hub->OnPowerUpEnded(EventsManager::PowerUpType::Speed);
    }
    Spawn(poof, transform().position() + glm::vec3(0, 1, 0));
    if (BonusForkLift* forkLift = GameServices::Of(world()).bonusForkLift.Get()) {
        forkLift->Upgrade(At(levels, currentLevel), At(levelsSpeed, currentLevel));
    } else {
        Log::Warning("FakeForkliftChooser: no bonus forklift in the scene to set up");
    }
    if (hub) hub->OnVehicleChooser(EventsManager::VehicleType::ForkLift);
    if (Label* label = textRide.Get()) label->SetText("LET'S GO!");
    HideAll();
    isReady = false;
}

void FakeForkliftChooser::OnPowerUpEnded(EventsManager::PowerUpType type) {
    if (type == EventsManager::PowerUpType::Speed) Spawn(powerUp, kPowerUpAt);
}

// A level with no matching child shows nothing: with levels {0, 4} and three children, preset 1
// leaves the pad empty.
void FakeForkliftChooser::ShowPreset() {
    const int look = At(levels, currentLevel);
    if (look >= 0 && look < static_cast<int>(listForklift.size())) {
        if (GameObject* shown = listForklift[static_cast<size_t>(look)].Get()) shown->SetActive(true);
    }
}

void FakeForkliftChooser::HideAll() {
    for (const Ref<GameObject>& look : listForklift) {
        if (GameObject* object = look.Get()) object->SetActive(false);
    }
}

// An unset or unknown template is skipped without a message, so poof and powerUp are optional.
void FakeForkliftChooser::Spawn(const std::string& path, glm::vec3 position) {
    if (path.empty() || !world().templates().Has(path)) return;
    world().Instantiate(path, position, glm::quat(1, 0, 0, 0));
}

}  // namespace wl
