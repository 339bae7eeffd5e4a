#include "services/RateGame.h"

#include "platform/services/ReviewService.h"

namespace wl {

void RateGame::Show() {
    Log::Info("[RateGame] Showing Rate Game Popup");
    ReviewService* review = ReviewService::Current();
    if (!review) return;  // a platform without a review prompt
    // The answers come during a later frame; a RateGame gone by then takes nothing.
    review->RequestReviewFlow([self = Ref<RateGame>(this)](const ReviewFlow& flow) {
        RateGame* rate = self.Get();
        ReviewService* service = ReviewService::Current();
        if (!rate || !service || !flow.ok()) return;
        rate->showing_ = true;
        service->LaunchReviewFlow(flow, [self] {
            if (RateGame* done = self.Get()) done->showing_ = false;
        });
    });
}

}  // namespace wl
