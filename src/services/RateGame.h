#pragma once
// RateGame: the platform's review prompt. Show() asks the review service for a flow and, when
// the answer carries no error, launches it; a failed request shows nothing and is not retried.
// Nothing in the game calls it yet; a control or a later rule may.

#include "core/Singleton.h"

namespace wl {

class RateGame : public Singleton<RateGame> {
public:
    void Show();
    /// The last request's flow is showing (between a good answer and the launch's end).
    bool isShowing() const { return showing_; }

private:
    bool showing_ = false;
};

}  // namespace wl
