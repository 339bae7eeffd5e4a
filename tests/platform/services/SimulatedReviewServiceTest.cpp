/*
 * Walks the simulated review service through its two steps, requesting a flow and launching it,
 * and checks that a failure at either step shows no prompt. Answers arrive in later frames, so
 * each test steps the world before it looks at the steps recorded or the prompts counted.
 */
#include "platform/services/SimulatedReviewService.h"

#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wl {
namespace {

class SimulatedReviewServiceTest : public test::WorldFixture {
protected:
    SimulatedReviewService& review = static_cast<SimulatedReviewService&>(
        world().AddModule<ReviewService>(std::make_unique<SimulatedReviewService>()));
    std::vector<std::string> steps;

    /// The game's two steps: request a flow, launch it only if the request succeeded.
    void AskForReview() {
        // The launch is nested in the request's callback because the flow is only available there.
        // An error ends the chain, so "finished" can only follow "flow".
        review.RequestReviewFlow([this](const ReviewFlow& flow) {
            if (!flow.ok()) {
                steps.push_back("error: " + flow.error);
                return;
            }
            steps.push_back("flow");
            review.LaunchReviewFlow(flow, [this] { steps.push_back("finished"); });
        });
    }
};

TEST_F(SimulatedReviewServiceTest, ASuccessfulRequestLaunchesThePromptWhichThenFinishes) {
    AskForReview();
    EXPECT_TRUE(steps.empty());  // answers come in a later frame
    RunFor(2.0);
    EXPECT_EQ(steps, (std::vector<std::string>{"flow", "finished"}));
    EXPECT_EQ(review.prompts(), 1);
    EXPECT_NE(ReviewService::Current(), nullptr);  // found under its interface
}

TEST_F(SimulatedReviewServiceTest, AFailedRequestShowsNothingAndIsNotRetried) {
    review.SetRequestFails(true);
    AskForReview();
    // Long enough for a second attempt to show, which would raise requests above 1.
    RunFor(5.0);
    EXPECT_EQ(steps, (std::vector<std::string>{"error: review service unavailable"}));
    EXPECT_EQ(review.requests(), 1);
    EXPECT_EQ(review.prompts(), 0);
}

TEST_F(SimulatedReviewServiceTest, LaunchingAFailedFlowFinishesWithoutAPrompt) {
    bool finished = false;
    // The completion callback must run even though nothing is shown, otherwise a game waiting for
    // it would be stuck.
    review.LaunchReviewFlow(ReviewFlow{.error = "nope"}, [&] { finished = true; });
    RunFrames(1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(review.prompts(), 0);
    EXPECT_TRUE(Logged("nothing is shown", LogLevel::Warning));
}

}  // namespace
}  // namespace wl
