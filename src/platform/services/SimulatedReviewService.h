#pragma once
// SimulatedReviewService: answers review requests after a short latency, with an error when told to
// fail; a launched flow "shows" for `promptLength` seconds and then finishes. It counts both steps.

#include "platform/services/CallbackQueue.h"
#include "platform/services/ReviewService.h"

namespace wl {

struct SimulatedReviewSettings {
    bool requestFails = false;
    float latency = 0.2f;
    float promptLength = 1.0f;
};

class SimulatedReviewService : public ReviewService {
public:
    explicit SimulatedReviewService(SimulatedReviewSettings settings = {}) : settings_(settings) {}

    void RequestReviewFlow(std::function<void(const ReviewFlow&)> onAnswer) override;
    void LaunchReviewFlow(const ReviewFlow& flow, std::function<void()> onFinished) override;

    int requests() const { return requests_; }
    /// Prompts actually shown (launches of a valid flow).
    int prompts() const { return prompts_; }
    void SetRequestFails(bool fails) { settings_.requestFails = fails; }

    void OnInput(World& world) override;

private:
    SimulatedReviewSettings settings_;
    CallbackQueue queue_;
    double now_ = 0;
    uint32_t nextFlow_ = 1;
    int requests_ = 0;
    int prompts_ = 0;
};

}  // namespace wl
