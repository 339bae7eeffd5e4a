#include "app/WindowRunner.h"

#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "app/StopSignal.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/SceneLabels.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/services/SimulatedHaptics.h"
#include "platform/window/AdOverlay.h"
#include "platform/window/DebugPanel.h"
#include "platform/window/EventPump.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/FramePacer.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/window/SdlAudioBackend.h"
#include "platform/window/WebPage.h"
#include "platform/window/Window.h"
#if WRECKLOT_HAS_GAME
#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/ConsentCtrl.h"
#include "vehicles/UIChooserBase.h"
#endif

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

namespace wl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class LoopExit { Running, Closed, Signal, Done, Stuck, Time, Screenshot, Replayed, Diverged, Error };

const char* ExitName(LoopExit exit) {
    switch (exit) {
        case LoopExit::Closed:
        case LoopExit::Done:
            return "done";
        case LoopExit::Signal:
            return "signal";
        case LoopExit::Stuck:
            return "stuck";
        case LoopExit::Diverged:
            return "diverged";
        case LoopExit::Screenshot:
        case LoopExit::Time:
            return "time";
        default:
            return "error";
    }
}

}  // namespace

// Everything the window's frames use. It lives on the heap, shared by the frame loop's calls:
// in a browser they run after Run has returned.
class WindowRunner::Playing : public std::enable_shared_from_this<Playing> {
public:
    explicit Playing(const Options& options) : options_(options) {}
    ~Playing() { renderer_.SetSceneLabels(nullptr); }

    /// Opens the window, the renderer and the session; false (with exitCode set) when they cannot.
    bool Open();
    /// One frame; false once the game stops.
    bool Frame();
    /// After the last frame: the quit, the bench figures and the report.
    void Finish();

    int exitCode = 0;

private:
    void Publish();

    using Clock = std::chrono::steady_clock;
    const Options options_;  // a copy: the caller's is gone by the time a browser calls the frames
    const Clock::time_point wallStart_ = Clock::now();
    Window window_;
    Renderer renderer_;
    ImGuiLayer imgui_;
    DebugPanel panel_;
    AdOverlay adOverlay_;
    UiRenderer ui_{imgui_.fonts()};
    SceneLabels sceneLabels_{ui_};
    EventPump events_{window_, imgui_, panel_};
    FramePacer pacer_;
    FrameStats stats_{options_.bench};
    std::optional<StopSignal> signal_;  // after SDL's start-up, which installs handlers of its own
    std::unique_ptr<GameSession> session_;
    LoopExit exit_ = LoopExit::Running;
    long ran_ = 0;  // frames run so far
    bool repeatable_ = false;
    bool replaying_ = false;  // the game hears its recording only; the window shows it
    double screenshotAt_ = 1.0;
    double renderSeconds_ = 0;  // drawing, UI and swap, summed over the run (for the page)
    double uiSeconds_ = 0;      // of which the UI pass's GL calls
};

int WindowRunner::Run() {
    auto playing = std::make_shared<Playing>(options_);
    if (!playing->Open()) return playing->exitCode;
    FrameLoop::Run([playing] { return playing->Frame(); }, [playing] { playing->Finish(); });
    // In a browser the frames have not run yet; the page goes on after main returns.
    return FrameLoop::ReturnsAtOnce() ? 0 : playing->exitCode;
}

bool WindowRunner::Playing::Open() {
    // --audio-file: the sound goes to the file instead of the device, mixed frame by frame as it plays.
    std::unique_ptr<AudioBackend> audioFile;
    exitCode = 2;
    if (!options_.audioFile.empty() && !(audioFile = GameSession::OpenAudioFile(options_.audioFile))) return false;
    WindowSettings windowSettings;
    windowSettings.width = options_.windowWidth;
    windowSettings.height = options_.windowHeight;
    windowSettings.fullscreen = options_.fullscreen;
    exitCode = 1;
    if (!window_.Open(windowSettings)) return false;
    signal_.emplace();
    if (!renderer_.Init() || !imgui_.Init(window_)) {
        Log::Error("the renderer cannot start on this GL driver");
        return false;
    }
    if (sceneLabels_.Init()) renderer_.SetSceneLabels(&sceneLabels_);
    exitCode = 0;

    // Real sound, adverts that wait for their close button (unless the autopilot plays: it
    // cannot press it), haptic pulses as a screen shake.
    SessionDevices devices;
    devices.audio = audioFile ? std::move(audioFile) : std::make_unique<SdlAudioBackend>();
    devices.adsCloseBySelf = options_.autoplay;
    devices.onHaptics = [](Haptics& haptics) {
        haptics.AddListener([](HapticPulse pulse) {
            if (Camera* camera = Camera::main()) {
                if (pulse == HapticPulse::Light) {
                    camera->Shake(0.04f, 0.12f);
                } else {
                    camera->Shake(0.1f, 0.2f);
                }
            }
        });
    };
    session_ = std::make_unique<GameSession>(options_, stats_, std::move(devices));
    if (std::optional<int> failed = session_->Start()) {
        exit_ = LoopExit::Error;
        exitCode = *failed;
    }

    // A hidden page runs no frames: the focus change (and with it the save) happens at once.
    WebPage::OnShownChanged([weak = weak_from_this()](bool shown) {
        if (std::shared_ptr<Playing> playing = weak.lock()) {
            playing->session_->RecordFocus(shown);
            playing->events_.SetFocus(playing->session_->world(), shown);
        }
    });
    // A replay plays on the screen it was recorded on (a headless run's, or another window's):
    // the screen size is the game's as much as a touch is, and its layout and the autopilot's
    // taps follow it. The window only shows it, scaled to fit.
    replaying_ = options_.replay != nullptr;
    events_.SetFeedsGame(!replaying_);
    Log::Info("window: F1 shows the debug panel");
    panel_.SetRecordingPath(session_->recordingPath());
    repeatable_ = !options_.screenshotPath.empty() || options_.bench;
    screenshotAt_ = options_.seconds.value_or(1.0);
    return true;
}

bool WindowRunner::Playing::Frame() {
    if (exit_ != LoopExit::Running) return false;
    World& world = session_->world();
    pacer_.Wait(repeatable_ ? 0 : world.quality().targetFrameRate);

    const bool hadFocus = events_.hasFocus();
    if (!events_.Pump(world)) exit_ = LoopExit::Closed;
    if (events_.hasFocus() != hadFocus && !replaying_) session_->RecordFocus(events_.hasFocus());
    if (signal_ && signal_->requested()) exit_ = LoopExit::Signal;
    if (session_->ReplayFinished(ran_)) exit_ = LoopExit::Replayed;
    if (exit_ != LoopExit::Running) return false;

    const float measured = repeatable_ ? kFrame : std::clamp(pacer_.lastFrameSeconds(), 0.0f, 0.1f);
    stats_.BeginTick();
    world.Tick(session_->BeginFrame(ran_, measured > 0 ? measured : kFrame));
    stats_.EndTick();
    if (!session_->EndFrame(ran_)) exit_ = LoopExit::Diverged;
    ++ran_;

    const auto renderStart = Clock::now();
    const glm::ivec2 size = window_.drawableSize();
    if (size.x > 0 && size.y > 0) {  // nothing to draw while minimised
        renderer_.Render(world, size.x, size.y);
        // The UI is drawn in the game's screen pixels: the window's own, or a replay's recorded
        // screen, scaled to the window.
        CameraView view = renderer_.camera();
        const Input* input = Input::Of(world);
        if (replaying_ && input) {
            view.width = input->screenSize().x;
            view.height = input->screenSize().y;
        }
        imgui_.NewFrame(replaying_ ? glm::ivec2(view.width, view.height) : glm::ivec2(0));
        ui_.Draw(world, view);
        if (adOverlay_.Draw(view.width, view.height, !replaying_)) session_->RecordAdClosed();
        panel_.Draw(world, view, renderer_.stats(), pacer_.lastFrameSeconds());
        const auto uiStart = Clock::now();
        imgui_.Render();
        uiSeconds_ += std::chrono::duration<double>(Clock::now() - uiStart).count();
    }

    const double gameTime = world.time().time();
    // A replay that left its recording in this frame says so, screenshot or not.
    if (exit_ != LoopExit::Running) {
    } else if (!options_.screenshotPath.empty() && gameTime + 1e-6 >= screenshotAt_) {
        exit_ = SaveScreenshot(options_.screenshotPath, size.x, size.y) ? LoopExit::Screenshot : LoopExit::Error;
    } else if (options_.seconds && gameTime + 1e-6 >= *options_.seconds) {
        exit_ = LoopExit::Time;
    }
    if (exit_ == LoopExit::Running && session_->LevelsDone()) exit_ = LoopExit::Done;
    if (exit_ == LoopExit::Running && session_->ReplayFinished(ran_)) exit_ = LoopExit::Replayed;
    if (exit_ == LoopExit::Running && session_->Stuck()) exit_ = LoopExit::Stuck;
    window_.Swap();
    const double renderSeconds = std::chrono::duration<double>(Clock::now() - renderStart).count();
    stats_.AddRender(renderSeconds);
    renderSeconds_ += renderSeconds;
    const QualitySettings& quality = world.quality();
    stats_.EndFrame(fmt::format("{}: shadows {}, anti-aliasing {}", world.sceneName(), quality.shadows ? "on" : "off",
                                renderer_.stats().samples > 0 ? fmt::format("{}x", renderer_.stats().samples)
                                : renderer_.stats().filtered  ? "filtered"
                                                              : "off"));
    if (WebPage::Present()) Publish();
    return exit_ == LoopExit::Running;
}

void WindowRunner::Playing::Finish() {
    World& world = session_->world();
    const std::string exitName = exit_ == LoopExit::Replayed ? session_->ReplayExit() : ExitName(exit_);
    session_->EndRecording(ran_, exitName);
    // Closing the window is the phone app sent away, then closed.
    if ((exit_ == LoopExit::Closed || exit_ == LoopExit::Signal) && events_.hasFocus()) world.SetFocus(false);
    world.Quit();
    if (exit_ == LoopExit::Error && exitCode == 0) exitCode = 1;
    if (exit_ == LoopExit::Stuck) exitCode = GameSession::kStuckExitCode;
    if (exit_ == LoopExit::Diverged) exitCode = GameSession::kDivergedExitCode;

    if (options_.bench) stats_.Print(std::cout);
    if (!options_.reportPath.empty()) {
        const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart_).count();
        if (!GameSession::WriteReport(options_.reportPath, session_->Report(exitName, wallSeconds))) exitCode = 1;
    }
    renderer_.SetSceneLabels(nullptr);
    imgui_.Shutdown();
}

// The page's view of the run: the report's figures so far, and where the player is and in what.
void WindowRunner::Playing::Publish() {
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart_).count();
    nlohmann::ordered_json state = session_->Report("running", wallSeconds);
    state["renderSeconds"] = renderSeconds_;
    state["uiSeconds"] = uiSeconds_;
#if WRECKLOT_HAS_GAME
    World& world = session_->world();
    if (const Driver* player = GameServices::Of(world).player.Get()) {
        const glm::vec3 at = player->Position();
        state["player"] = {at.x, at.y, at.z};
        state["vehicle"] = static_cast<int>(player->CurrentVehicle());
    }
    // The buttons a player presses to get into play, in the page's top-left pixels, so a test's
    // finger can find them: the consent screen's agree row, then its play button; a vehicle
    // pad's "use it".
    const Input* input = Input::Of(world);
    auto place = [&](const char* key, const GameObject* button) {
        if (!button || !button->activeInHierarchy() || !input) return;
        Canvas::ForceUpdateCanvases(world);
        const glm::vec2 centre = RectTransform::Of(const_cast<GameObject&>(*button)).screenRect().center();
        state[key] = {centre.x, static_cast<float>(input->screenSize().y) - centre.y};
    };
    if (const ConsentCtrl* consent = world.FindObjectOfType<ConsentCtrl>()) {
        const GameObject* tick = consent->checkAgree.Get();
        const Transform* box = tick ? tick->transform().parent() : nullptr;
        const Transform* row = box ? box->parent() : nullptr;  // the whole row is the switch
        if (!consent->userAgree && row) place("consentButton", &row->gameObject());
        if (consent->userAgree && consent->btPlay) place("consentButton", &consent->btPlay->gameObject());
    }
    if (const UIChooserBase* popup = world.FindObjectOfType<UIChooserBase>()) place("useButton", popup->btUseIt.Get());
    if (const GameController* controller = GameController::Instance.Get()) {
        int picked = 0;
        for (int count : controller->saveData.pickedColors) picked += count;
        state["picked"] = picked;
    }
#endif
    WebPage::PublishState(state.dump());
}

}  // namespace wl
