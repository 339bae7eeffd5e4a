/*
 * Imitates an advert network with one small state machine per kind and a queue of timed answers.
 * Load moves a kind from Idle to Loading, the queued answer makes it Loaded or Idle, Show makes it
 * Showing, and Finish returns it to Idle. Requests only post their answers; OnInput advances the
 * clock, runs the video down and then delivers what is due. One video can be on screen at a time,
 * whatever its kind.
 */
#include "platform/services/SimulatedAdService.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>

namespace wl {
namespace {

// Gives the getters below a string to return by reference while no video is showing.
const std::string kNothing;

// A callback the game left empty is simply not called.
template <typename F, typename... Args>
void Call(const F& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

const char* ToString(AdFill fill) {
    switch (fill) {
        case AdFill::Ready: return "ready";
        case AdFill::None: return "none";
        case AdFill::Flaky: return "flaky";
    }
    return "ready";
}

// Compares against ToString, so parsing and printing share one spelling; case matters.
std::optional<AdFill> ParseAdFill(std::string_view text) {
    for (AdFill fill : {AdFill::Ready, AdFill::None, AdFill::Flaky}) {
        if (text == ToString(fill)) return fill;
    }
    return std::nullopt;
}

SimulatedAdService::SimulatedAdService(SimulatedAdSettings settings) : settings_(settings), random_(settings.seed) {
    // Negative times count as zero, so an answer is never due before its request.
    settings_.loadLatency = std::max(0.0f, settings_.loadLatency);
    settings_.initLatency = std::max(0.0f, settings_.initLatency);
    settings_.videoLength = std::max(0.0f, settings_.videoLength);
}

void SimulatedAdService::Configure(const AdConfig& config) {
    config_ = config;
    if (config_.privacyPolicyUrl.empty()) Log::Warning("ads: no privacy policy address is configured");
    Log::Info("ads: configured (tracking prompt {}, privacy dialog {})", config_.trackingPrompt ? "on" : "off",
              config_.privacyDialog ? "on" : "off");
}

void SimulatedAdService::Initialize(InitCallback onResult) {
    // A repeated call is not dropped: it posts an answer of its own.
    if (initializing_ || initialized_) Log::Warning("ads: Initialize called again; answering again");
    initializing_ = true;
    queue_.Post(now_ + settings_.initLatency, [this, onResult = std::move(onResult)] {
        initializing_ = false;
        if (settings_.initFails) {
            Log::Info("ads: simulated network failed to start");
            Call(onResult, false, std::string("network unavailable"));
            return;
        }
        initialized_ = true;
        Log::Info("ads: simulated network ready (fill {})", ToString(settings_.fill));
        Call(onResult, true, kNothing);
    });
}

void SimulatedAdService::SetCallbacks(AdKind kind, AdCallbacks callbacks) { unit(kind).callbacks = std::move(callbacks); }

void SimulatedAdService::Load(AdKind kind) {
    Unit& u = unit(kind);
    ++u.loadRequests;
    // The request has been counted already, but the pending answer serves both calls.
    if (u.state == State::Loading) return;
    if (!initialized_) {
        // The callbacks are looked up at delivery, so ones replaced in the meantime receive the
        // answer.
        queue_.Post(now_, [this, kind] { Call(unit(kind).callbacks.loadFailed, std::string("not initialised")); });
        return;
    }
    if (u.state == State::Loaded) {
        queue_.Post(now_, [this, kind] { Call(unit(kind).callbacks.loaded); });
        return;
    }
    if (u.state == State::Showing) {
        queue_.Post(now_, [this, kind] { Call(unit(kind).callbacks.loadFailed, std::string("an advert of this kind is showing")); });
        return;
    }
    // Decided now, so the seeded sequence depends only on the order of requests.
    const bool fails = settings_.fill == AdFill::None || (settings_.fill == AdFill::Flaky && Chance(settings_.flakyLoadFailChance));
    u.state = State::Loading;
    // A load asked for at 10.0 with latency 0.5 is answered in the first frame whose time reaches
    // 10.5, with the outcome fixed at the request.
    queue_.Post(now_ + settings_.loadLatency, [this, kind, fails] {
        Unit& answered = unit(kind);
        if (answered.state != State::Loading) return;
        answered.state = fails ? State::Idle : State::Loaded;
        Log::Info("ads: {} {}", ToString(kind), fails ? "load failed (no fill)" : "loaded");
        if (fails) {
            Call(answered.callbacks.loadFailed, std::string("no fill"));
        } else {
            Call(answered.callbacks.loaded);
        }
    });
}

bool SimulatedAdService::IsLoaded(AdKind kind) const { return unit(kind).state == State::Loaded; }

void SimulatedAdService::Show(AdKind kind, std::string_view placement, std::string_view caption) {
    Unit& u = unit(kind);
    std::string error;
    // Tested before the kind's own state, so a rewarded video also blocks an interstitial, and the
    // loaded advert is kept.
    if (showing_) {
        error = "another advert is showing";
    } else if (u.state != State::Loaded) {
        // Leaves failNextOpen_ set, so a scripted failure waits for a show that has an advert to
        // use up.
        error = "no advert loaded";
    } else if (failNextOpen_ || (settings_.fill == AdFill::Flaky && Chance(settings_.flakyOpenFailChance))) {
        // A scripted failure short-circuits the random draw, leaving the generator where it was.
        failNextOpen_ = false;
        error = "the advert failed to open";
        u.state = State::Idle;  // a failed open uses the advert up, as real networks do
    }
    if (!error.empty()) {
        Log::Info("ads: {} '{}' did not open: {}", ToString(kind), placement, error);
        queue_.Post(now_, [this, kind, error] { Call(unit(kind).callbacks.openFailed, error); });
        return;
    }
    u.state = State::Showing;
    ++u.shows;
    shownPlacements_.emplace_back(placement);
    showing_ = Showing{kind, std::string(placement), std::string(caption)};
    timeLeft_ = settings_.videoLength;
    Log::Info("ads: showing {} '{}'", ToString(kind), placement);
}

// Answers Rewarded when nothing is showing, so callers need showing() to tell the cases apart.
AdKind SimulatedAdService::showingKind() const { return showing_ ? showing_->kind : AdKind::Rewarded; }

const std::string& SimulatedAdService::showingPlacement() const { return showing_ ? showing_->placement : kNothing; }

const std::string& SimulatedAdService::showingCaption() const { return showing_ ? showing_->caption : kNothing; }

void SimulatedAdService::Close() {
    if (!showing_) return;
    // Settled at the press: with 2 of 5 seconds left the close counts as early, even if the
    // countdown moves on before delivery.
    const bool watched = timeLeft_ <= 0;
    // The button is pressed outside the frame; the close is handed to the next frame like any result.
    queue_.Post(now_, [this, watched] { Finish(watched); });
}

void SimulatedAdService::Finish(bool watchedToEnd) {
    // Two presses before one delivery queue two closes; the second ends here if no new video has
    // begun.
    if (!showing_) return;
    // Copied out because the reset below destroys the record it comes from.
    const AdKind kind = showing_->kind;
    Log::Info("ads: {} '{}' closed{}", ToString(kind), showing_->placement, watchedToEnd ? "" : " early");
    showing_.reset();
    timeLeft_ = 0;
    // The state is cleared before the callback runs, so the game can load the next advert from
    // inside it.
    unit(kind).state = State::Idle;
    // An interstitial reports false even when it was watched to its end.
    Call(unit(kind).callbacks.closed, kind == AdKind::Rewarded && watchedToEnd);
}

void SimulatedAdService::OnInput(World& world) {
    // Set first, because callbacks delivered below may post new work timed from it; work due at
    // once still runs in this delivery.
    now_ = world.time().time();
    if (showing_ && timeLeft_ > 0) {
        // The countdown runs before the queue, so a video opened by a callback below loses no time
        // until the next frame. A 5 second video at 0.5 seconds a frame ends on the tenth
        // countdown.
        timeLeft_ = std::max(0.0f, timeLeft_ - world.time().deltaTime());
        if (timeLeft_ <= 0 && settings_.closesBySelf) Finish(true);
    }
    queue_.Deliver(now_);
}

// Draws from 0 up to 1, so probability 0 never succeeds. Each call advances the seeded generator,
// so an extra call would shift later outcomes.
bool SimulatedAdService::Chance(float probability) {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < probability;
}

}  // namespace wl
