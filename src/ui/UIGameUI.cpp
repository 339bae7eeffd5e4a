/*
 * Drives the HUD's tasks button and passes its taps on to the panels. Start picks the source of
 * task progress and loads one stored status per task; from then on Update polls that source on a
 * countdown, lets Evaluate combine progress with the cached statuses, and hands the result to
 * ShowState. The cache is refreshed only by ForceCheck, so a status written to preferences stays
 * unseen here until the bus reports a change.
 */
#include "ui/UIGameUI.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/Res.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <fmt/format.h>

#include <algorithm>

namespace wl {

void UIGameUI::Awake() {
    if (GameObject* button = btTasks.Get()) button->SetActive(true);
    if (GameObject* mark = tasksCheck.Get()) mark->SetActive(false);
}

void UIGameUI::Start() {
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionTaskStatusChanged.Subscribe<&UIGameUI::ForceCheck>(this);
        subscribed_ = true;
    }
    // The board is looked up again on each call, not captured, so a board that goes away later
    // yields nullopt instead of a stale pointer. This replaces a levelTasks set before Start.
    if (GameServices::Of(world()).tasks) {
        levelTasks = [this]() -> std::optional<std::vector<float>> {
            if (const LevelTaskBoard* board = GameServices::Of(world()).tasks.Get()) return board->Progress();
            return std::nullopt;
        };
    }
    // Comes before the early return below, so a level without tasks gets its camera canvas too.
    UseMainCamera();
    const std::optional<std::vector<float>> tasks = levelTasks ? levelTasks() : std::nullopt;
    if (!tasks) {
        if (GameObject* button = btTasks.Get()) button->SetActive(false);
        return;
    }
    for (int i = 0; i < static_cast<int>(tasks->size()); ++i) listTasksStatus.push_back(StoredStatus(i));
}

void UIGameUI::OnDestroy() {
    EventsManager* hub = EventsManager::Instance.Get();
    if (subscribed_ && hub) hub->ActionTaskStatusChanged.Unsubscribe<&UIGameUI::ForceCheck>(this);
}

void UIGameUI::UseMainCamera() {
    const GameController* controller = GameController::Instance.Get();
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    // A scene without a camera (a staging scene, a test) keeps the canvas as a screen overlay.
    if (!controller || !controller->mainCamera || !canvas) return;
    canvas->renderMode = Canvas::RenderMode::Camera;
    canvas->worldCamera = controller->mainCamera;
}

// Level 3's first task is read from "Lv3Task0"; a key never written counts as 0, open.
int UIGameUI::StoredStatus(int task) const {
    const GameController* controller = GameController::Instance.Get();
    const int level = controller ? controller->level : 1;
    return world().preferences().GetInt(fmt::format("Lv{0}Task{1}", level, task), 0);
}

void UIGameUI::ForceCheck() {
    for (int i = 0; i < static_cast<int>(listTasksStatus.size()); ++i)
        listTasksStatus[static_cast<size_t>(i)] = StoredStatus(i);
    // Restarts the countdown, so a burst of changes leads to one check, 3 s after the last.
    timerCheckProgress = kCheckAfterChange;
}

void UIGameUI::Update() {
    timerCheckProgress -= world().time().deltaTime();
    if (timerCheckProgress >= 0.0f || !levelTasks) return;
    const std::optional<std::vector<float>> progress = levelTasks();
    // Leaves the timer below zero, so the source is asked again next frame.
    if (!progress) return;
    timerCheckProgress = kCheckEvery;
    ShowState(Evaluate(listTasksStatus, *progress));
}

// Statuses {-1, 0, 0} with progress {1, 0.4, 1} give Claimable through the third task. An empty
// list gives AllClaimed.
UIGameUI::TasksState UIGameUI::Evaluate(const std::vector<int>& statuses, const std::vector<float>& progress) {
    bool allClaimed = true;
    bool anyClaimable = false;
    for (size_t i = 0; i < statuses.size(); ++i) {
        const int status = statuses[i];
        if (status == -1) continue;
        allClaimed = false;
        // A task without a progress entry counts as incomplete.
        const bool complete = i < progress.size() && progress[i] >= 1.0f;
        if (status == 1 || (status == 0 && complete)) anyClaimable = true;
    }
    if (allClaimed) return TasksState::AllClaimed;
    return anyClaimable ? TasksState::Claimable : TasksState::NoneClaimable;
}

void UIGameUI::ShowState(TasksState state) {
    GameObject* mark = tasksCheck.Get();
    if (state == TasksState::AllClaimed) {
        // The tint is never undone here.
        if (Image* background = tasksBg.Get()) background->color = tasksColorCompleted;
    }
    if (mark) mark->SetActive(state == TasksState::Claimable);
}

void UIGameUI::MediumPulse() {
    if (Haptics* haptics = Haptics::Current()) haptics->MediumImpact();
}

void UIGameUI::PlayTap() {
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
}

void UIGameUI::TapConfig() {
    MediumPulse();
    PlayTap();
    if (Res* res = Res::Instance.Get()) res->ShowUIConfig();
}

void UIGameUI::TapTasks() {
    MediumPulse();
    PlayTap();
    Log::Info("Tap Tasks");
    if (Res* res = Res::Instance.Get()) res->SpawnTaskUI();
}

}  // namespace wl
