/*
 * Runs a staged vehicle offer. Update compares the lot's progress with the stage marks and raises
 * currentLevel, which indexes both step tables and picks the preview on show. The trigger then
 * applies that stage and clears isReady, so walking in again does nothing until another mark is
 * passed. Pickups come through the hub's power-up event, which this class both raises and listens
 * to.
 */
#include "bonus/BonusAForkliftChooser.h"

#include "bonus/BonusAStatus.h"
#include "bonus/BonusTruckForkLift.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <array>

namespace wl {
namespace {

// The progress that opens each next stage.
constexpr std::array<float, 3> kStageProgress{0.02f, 0.1f, 0.35f};
const glm::vec3 kPowerUpPlace{-6.0f, 0.0f, -5.0f};

// An index past the end gives the last entry, so a table shorter than the stages still works; an
// empty one gives 0.
int Entry(const std::vector<int>& table, int index) {
    if (table.empty()) return 0;
    return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}

}  // namespace

void BonusAForkliftChooser::Awake() {
    for (int i = 0; i < transform().childCount(); ++i) {
        GameObject& preview = transform().GetChild(i)->gameObject();
        // The label and the trigger are part of the station, not previews.
        if (preview.name.rfind("Preview", 0) != 0) continue;
        // Child order matters: the position in this list is the capacity step that ShowPreview
        // compares with.
        listForklift.emplace_back(&preview);
        preview.SetActive(false);
    }
}

void BonusAForkliftChooser::Start() {
    SetText("RIDE!");
    ShowPreview();
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionPowerUpEnded.Subscribe<&BonusAForkliftChooser::OnPowerUpEnded>(this);
        subscribed_ = true;
    }
}

void BonusAForkliftChooser::OnDestroy() {
    // The hub may already be gone at teardown, or may not have existed at Start, so both are
    // checked.
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionPowerUpEnded.Unsubscribe<&BonusAForkliftChooser::OnPowerUpEnded>(this);
    }
    subscribed_ = false;
}

void BonusAForkliftChooser::SetText(const char* text) {
    if (Label* label = textRide.Get()) label->SetText(text);
}

void BonusAForkliftChooser::ShowPreview() {
    // The previews are listed by capacity step; the station shows the one its stage offers.
    const int shown = Entry(levels, currentLevel);
    for (size_t i = 0; i < listForklift.size(); ++i) {
        if (GameObject* preview = listForklift[i].Get()) preview->SetActive(static_cast<int>(i) == shown);
    }
}

void BonusAForkliftChooser::OnPowerUpEnded(EventsManager::PowerUpType type) {
    if (type != EventsManager::PowerUpType::Speed || powerUp.empty() || !world().templates().Has(powerUp)) return;
    world().Instantiate(powerUp, kPowerUpPlace, glm::quat(1, 0, 0, 0));
}

void BonusAForkliftChooser::OnTriggerEnter(Collider& other) {
    if (!isReady || !other.gameObject().CompareTag("MainCharacter")) return;
    EventsManager* hub = EventsManager::Instance.Get();
    if (firstTime) {
        firstTime = false;
        // With a hub subscribed to in Start, this comes back through OnPowerUpEnded and spawns the
        // pickup there.
        if (hub) hub->OnPowerUpEnded(EventsManager::PowerUpType::Speed);
    }
    if (!poof.empty() && world().templates().Has(poof)) {
        world().Instantiate(poof, transform().position() + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    }
    if (BonusTruckForkLift* forkLift = BonusTruckForkLift::Instance.Get()) {
        forkLift->Upgrade(Entry(levels, currentLevel), Entry(levelsSpeed, currentLevel));
    }
    if (hub) hub->OnVehicleChooser(EventsManager::VehicleType::ForkLift);
    SetText("LET'S GO!");
    for (const Ref<GameObject>& preview : listForklift) {
        if (GameObject* shown = preview.Get()) shown->SetActive(false);
    }
    isReady = false;
}

void BonusAForkliftChooser::Update() {
    const BonusAStatus* status = bonusAStatus.Get();
    if (!status) return;
    const float p = status->GetPercent();
    // A jump in progress passes several stages in one frame: from level 0, p = 0.2 passes 0.02 and
    // 0.1 and stops at 0.35, leaving level 2, which is capacity 11 and speed 6 in the default
    // tables. The size test must come first, as it guards the index once the last stage is
    // reached.
    while (currentLevel < static_cast<int>(kStageProgress.size()) &&
           p > kStageProgress[static_cast<size_t>(currentLevel)]) {
        SetText("UPGRADE");
        isReady = true;
        currentLevel += 1;
        ShowPreview();
    }
}

}  // namespace wl
