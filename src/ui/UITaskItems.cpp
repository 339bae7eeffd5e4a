/*
 * Tracks one task from open through complete to claimed and pays its reward. Init loads the stored
 * status and corrects it against current progress, Start draws it, Update watches an open task
 * until its measure reaches the goal, and TapClaim pays. ShowState draws from taskStatus, whose
 * changes in Update and TapClaim are also written to the preferences and announced on the hub. The
 * fields taskItem and taskID have to be set before Init.
 */
#include "ui/UITaskItems.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/LevelTasks.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>

namespace wl {
namespace {

std::string FormatDescription(const SOTaskItem& task) {
    try {
        // The goal value fills the text's placeholder: with a goal of 5, "Crush {} cars" reads
        // "Crush 5 cars".
        return fmt::format(fmt::runtime(task.description), task.goalTargetValue);
    } catch (const fmt::format_error&) {
        // A level file's text with a stray brace shows as written rather than stopping the panel.
        return task.description;
    }
}

void RaiseStatusChanged() {
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTaskStatusChanged();
}

}  // namespace

float UITaskItems::Progress() const {
    const GameController* controller = GameController::Instance.Get();
    // Capped at 1 so that the bar stays within its full width: a measure of 1.4 gives 1, and 0.5
    // gives half a bar.
    return controller ? std::min(1.0f, LevelTasks::Measure(taskItem, *controller)) : 0.0f;
}

void UITaskItems::Init() {
    Log::Info("Init TaskID: {0} - {1}", taskID, taskItem.name);
    if (Label* description = txDescription.Get()) description->SetText(FormatDescription(taskItem));
    if (Label* prize = txPrize.Get()) prize->SetText(fmt::format("{}", taskItem.cashReward));
    const GameController* controller = GameController::Instance.Get();
    taskSaveID = LevelTasks::SaveKey(controller ? controller->level : 1, taskID);
    taskStatus = world().preferences().GetInt(taskSaveID, 0);
    // Changed in memory only: with status 1 Update skips its completion step, so this is neither
    // stored nor announced, and a reopened panel works it out again.
    if (Progress() >= 1.0f && taskStatus == 0) taskStatus = 1;
}

void UITaskItems::Start() { ShowState(); }

void UITaskItems::ShowState() {
    GameObject* claim = btClaim.Get();
    Image* bar = progressBar.Get();
    if (GameObject* mark = iconClaimed.Get()) mark->SetActive(taskStatus == -1);
    if (claim) {
        claim->SetActive(taskStatus != -1);
        if (Image* look = claim->GetComponent<Image>()) look->sprite = taskStatus == 1 ? buttonOn : buttonOff;
    }
    if (!bar) return;
    bar->color = taskStatus == 0 ? kOpenTint : kDoneTint;
    if (taskStatus != 0) bar->transform().SetLocalScale({1, 1, 1});
}

void UITaskItems::Update() {
    if (!GameController::Instance) return;
    const float progress = Progress();
    // A task complete or claimed keeps its bar full, even when a counter of this scene alone
    // (machines, workers) starts again below its goal.
    if (Image* bar = progressBar.Get(); bar && taskStatus == 0) bar->transform().SetLocalScale({progress, 1, 1});
    if (progress >= 1.0f && taskStatus == 0) {
        taskStatus = 1;
        // Stored before the event, so a handler that reads the preferences back gets the new
        // status.
        world().preferences().SetInt(taskSaveID, 1);
        RaiseStatusChanged();
        ShowState();
    }
}

void UITaskItems::TapClaim() {
    // Refuses both 0, still open, and -1, already paid, so a repeated tap adds no cash.
    if (taskStatus <= 0) return;
    GameServices& services = GameServices::Of(world());
    services.PlaySound(SoundEffect::Tap);
    taskStatus = -1;
    world().preferences().SetInt(taskSaveID, -1);
    RaiseStatusChanged();
    if (GameController* controller = GameController::Instance.Get()) controller->AddCashFast(taskItem.cashReward);
    services.PlaySound(SoundEffect::Upgrade);
    if (GameObject* claim = btClaim.Get()) claim->SetActive(false);
    if (GameObject* mark = iconClaimed.Get()) {
        mark->SetActive(true);
        // The resting scale is read before enlarging, so the mark bounces from 1.5 times its size
        // back to where it was.
        const glm::vec3 scale = mark->transform().localScale();
        mark->transform().SetLocalScale(scale * 1.5f);
        world().tweens().Scale(*mark, scale, 0.4f).SetEase(Ease::OutBounce);
    }
}

}  // namespace wl
