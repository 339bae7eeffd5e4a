/*
 * Settles the end of a level: Awake hides the optional parts, Start totals what the machines still
 * hold and shows either the Next button or the paid offer. A watched video comes back through
 * OnRewardedEnded, which pays leftValue and then leaves by the same TapNext as the button. The
 * flags paid_ and leaving_ keep the payout and the level change to one each, in whatever order
 * taps and events arrive.
 */
#include "bonus/UICompleted.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace wl {
namespace {

constexpr float kPulseSeconds = 0.4f;
constexpr float kNextAfter = 5.0f;

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* target = label.Get()) target->SetText(text);
}

bool RewardedReady(World& world) {
    const AdvertPlayer* ads = GameServices::Of(world).adverts.Get();
    return ads && ads->IsRewardedReady();
}

}  // namespace

void UICompleted::Awake() {
    // Everything optional starts hidden, so Start only has to switch on the parts that its branch
    // needs.
    Show(btNext ? &btNext->gameObject() : nullptr, false);
    Show(textExtra ? &textExtra->gameObject() : nullptr, false);
    Show(btExtra.Get(), false);
    Show(containerMsg.Get(), false);
}

void UICompleted::Start() {
    GameServices& services = GameServices::Of(world());
    services.PlaySound(SoundEffect::LevelCompleted);
    const GameController* controller = GameController::Instance.Get();
    SetText(textDay, fmt::format("LEVEL {0}\n COMPLETED!", controller ? controller->GetLevel() : 1));

    // A machine missing from the scene has nothing waiting.
    int64_t quantity = 0;
    // The sums are 64-bit, and one factor is widened before multiplying, so large earnings cannot
    // overflow an int. For example, 3 vehicles at 50 and 2 at 100 give a value of 350, and
    // leftValue becomes 700.
    int64_t value = 0;
    using TriggerMachineType = EventsManager::TriggerMachineType;
    for (TriggerMachineType machine :
         {TriggerMachineType::Smasher, TriggerMachineType::Destroyer, TriggerMachineType::Iman}) {
        const UpgradeSubject* subject = services.Subject(machine).Get();
        if (!subject) continue;
        quantity += subject->GetWaitingVehicles();
        value += int64_t{subject->GetWaitingVehicles()} * subject->GetBonusEarnings();
    }
    // Both totals are cut to the int range before being narrowed; the doubling happens in 64 bits,
    // ahead of the cut.
    constexpr int64_t kMost = std::numeric_limits<int>::max();
    leftQuantity = static_cast<int>(std::clamp<int64_t>(leftQuantity + quantity, 0, kMost));
    leftValue = static_cast<int>(std::clamp<int64_t>(2 * value, 0, kMost));

    // Subscribed before the early return below, so the handler is in place in both branches.
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionRewardedEnded.Subscribe<&UICompleted::OnRewardedEnded>(this);
        subscribed_ = true;
    }

    RectTransform* next = btNext.Get();
    // The offer needs at least one vehicle and a ready video; if either is missing, Next appears
    // at once and the rest stays hidden.
    if (leftQuantity < 1 || !RewardedReady(world())) {
        if (next) {
            next->gameObject().SetActive(true);
            // The pulse runs between the button's own scale and nine tenths of it, so a scale set
            // in the scene is respected.
            world()
                .tweens()
                .Scale(next->gameObject(), next->transform().localScale() * 0.9f, kPulseSeconds)
                .SetLoopPingPong();
        }
        return;
    }
    Show(containerMsg.Get(), true);
    Show(textExtra ? &textExtra->gameObject() : nullptr, true);
    SetText(textExtra, fmt::format("You left {0} vehicles pending to smash in the machines.", leftQuantity));
    SetText(textVehicles, fmt::format("{0}", leftQuantity));
    SetText(textCash, fmt::format("{0}", leftValue));
    SetText(textCashButton, fmt::format("+${0}", leftValue));
    if (GameObject* extra = btExtra.Get()) {
        extra->SetActive(true);
        world().tweens().Scale(*extra, glm::vec3(1.1f), kPulseSeconds).SetLoopPingPong();
    }
    // The delay gives the offer 5 s on its own; Next then appears whether or not the video was
    // watched.
    Invoke(kNextAfter, [this] { Show(btNext ? &btNext->gameObject() : nullptr, true); });
}

void UICompleted::OnDestroy() {
    if (subscribed_ && EventsManager::Instance)
        EventsManager::Instance->ActionRewardedEnded.Unsubscribe<&UICompleted::OnRewardedEnded>(this);
    subscribed_ = false;
}

void UICompleted::TapWatch() {
    if (paid_) return;
    // Readiness is asked again because it may have changed since Start showed the button.
    if (AdvertPlayer* ads = GameServices::Of(world()).adverts.Get(); ads && ads->IsRewardedReady())
        ads->ShowRewarded("BonusCash");
}

void UICompleted::OnRewardedEnded(bool isRewarded) {
    if (!isRewarded || paid_) return;
    // Set before the payout, so a second rewarded event finds it raised and adds no cash.
    paid_ = true;
    Show(btExtra.Get(), false);
    if (Haptics* haptics = Haptics::Current()) haptics->Pulse(HapticPulse::Medium);
    GameServices::Of(world()).PlaySound(SoundEffect::UnloadVehicle);
    if (GameController* controller = GameController::Instance.Get()) controller->AddCashFast(leftValue);
    // Going through TapNext means a player who taps Next within this half second does not move on
    // twice.
    Invoke(0.5f, [this] { TapNext(); });
}

void UICompleted::TapNext() {
    if (leaving_) return;
    GameController* controller = GameController::Instance.Get();
    if (!controller) return;
    // Raised only once a controller is found, so a tap without one does not use up the single move
    // on.
    leaving_ = true;
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    controller->NextLevel();
}

}  // namespace wl
