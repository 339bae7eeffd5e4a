#pragma once
// UpgradeLedger: the upgrades bought lately, as UpgradeTrack::Buy writes them down (which value,
// the level it reached, what it cost, whether a video paid for it, when). Kept in GameServices
// for the tools that chart a run; only the newest kKept are held, so a run that nobody reads
// costs a few hundred bytes.

#include <cstddef>
#include <deque>
#include <string>

namespace wl {

struct UpgradePurchase {
    std::string key;  // the track's preference key ("forkLiftCapacity")
    int level = 0;    // the level bought
    int price = 0;    // the cash taken (0 when free)
    bool free = false;
    double time = 0;  // game seconds
    long serial = 0;  // 1, 2, 3 ... in the order bought
};

class UpgradeLedger {
public:
    static constexpr size_t kKept = 64;

    void Add(UpgradePurchase purchase) {
        purchase.serial = ++count_;
        recent_.push_back(std::move(purchase));
        if (recent_.size() > kKept) recent_.pop_front();
    }
    const std::deque<UpgradePurchase>& recent() const { return recent_; }
    /// Purchases ever written down (also those no longer held).
    long count() const { return count_; }

private:
    std::deque<UpgradePurchase> recent_;
    long count_ = 0;
};

}  // namespace wl
