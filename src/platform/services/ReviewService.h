#pragma once
// ReviewService: the platform's in-app review prompt, in two steps: request a review flow (an
// answer with the flow or an error), then launch it (an answer once the prompt is done). Answers
// reach the game on the main thread during a frame. Register an implementation under this
// interface: world.AddModule<ReviewService>(std::make_unique<SimulatedReviewService>()).

#include "platform/core/WorldModule.h"

#include <cstdint>
#include <functional>
#include <string>

namespace wl {

struct ReviewFlow {
    uint32_t id = 0;    // 0 when the request failed
    std::string error;  // empty on success
    bool ok() const { return id != 0 && error.empty(); }
};

class ReviewService : public WorldModule {
public:
    static ReviewService* Current();

    virtual void RequestReviewFlow(std::function<void(const ReviewFlow&)> onAnswer) = 0;
    /// Shows the prompt of a flow from RequestReviewFlow; `onFinished` follows either way (a failed
    /// flow finishes at once without showing anything).
    virtual void LaunchReviewFlow(const ReviewFlow& flow, std::function<void()> onFinished) = 0;
};

}  // namespace wl
