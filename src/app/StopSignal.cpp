#include "app/StopSignal.h"

#include <atomic>
#include <csignal>

namespace wl {
namespace {

// A signal handler can only reach the program through a flag like this one.
std::atomic<bool> stopRequested{false};

void OnStopSignal(int) { stopRequested = true; }

}  // namespace

StopSignal::StopSignal() {
    stopRequested = false;
    previousTerm_ = std::signal(SIGTERM, OnStopSignal);
    previousInt_ = std::signal(SIGINT, OnStopSignal);
}

StopSignal::~StopSignal() {
    std::signal(SIGTERM, previousTerm_ == SIG_ERR ? SIG_DFL : previousTerm_);
    std::signal(SIGINT, previousInt_ == SIG_ERR ? SIG_DFL : previousInt_);
}

bool StopSignal::requested() const { return stopRequested; }

}  // namespace wl
