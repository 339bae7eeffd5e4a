/*
 * Requests and launches are both answered through a queue: each posts its callback for a time
 * counted from now_, and OnInput moves now_ to the world's time and then delivers from the queue.
 */
#include "platform/services/SimulatedReviewService.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace wl {

void SimulatedReviewService::RequestReviewFlow(std::function<void(const ReviewFlow&)> onAnswer) {
    ++requests_;
    ReviewFlow flow;
    if (settings_.requestFails) {
        flow.error = "review service unavailable";
    } else {
        // A failed request takes no id, so successful flows are numbered 1, 2, 3 without gaps.
        flow.id = nextFlow_++;
    }
    queue_.Post(now_ + settings_.latency, [flow, onAnswer = std::move(onAnswer)] {
        if (onAnswer) onAnswer(flow);
    });
}

void SimulatedReviewService::LaunchReviewFlow(const ReviewFlow& flow, std::function<void()> onFinished) {
    float delay = 0;
    if (flow.ok()) {
        ++prompts_;
        delay = settings_.promptLength;
        Log::Info("review: showing the review prompt");
    } else {
        Log::Warning("review: launch of a failed review flow ({}); nothing is shown", flow.error.empty() ? "no flow" : flow.error);
    }
    // A failed flow still gets its finish callback, posted with no delay.
    queue_.Post(now_ + delay, [onFinished = std::move(onFinished)] {
        if (onFinished) onFinished();
    });
}

void SimulatedReviewService::OnInput(World& world) {
    now_ = world.time().time();
    queue_.Deliver(now_);
}

}  // namespace wl
