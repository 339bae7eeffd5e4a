#include "ui/FakeBar.h"

#include "HudFixture.h"
#include "core/GameServices.h"

namespace wl::test {
namespace {

/// The bonus controller's count, as the bar reads it through the services.
class CountedLot : public Component, public BonusLot {
public:
    std::function<int()> left;
    // left has to be set before the bar asks, as calling an empty std::function throws.
    int VehiclesLeft() const override { return left(); }
};

class FakeBarTest : public HudFixture {
protected:
    void BonusLotLeft(std::function<int()> count) {
        CountedLot& lot = Spawn<CountedLot>("BonusLot");
        lot.left = std::move(count);
        GameServices::Of(world()).bonusLot.Set(lot, lot);
    }
    FakeBar& Bar() {
        GameObject& barObject = NewBar();
        barShown = &barObject;
        FakeBar& bar = Spawn<FakeBar>("FakeBar", [&](FakeBar& b) { b.bar = &barObject; });
        RunFrames(1);
        return bar;
    }
    int left = 0;
    GameObject* barShown = nullptr;
};

TEST_F(FakeBarTest, MeasuresTheBonusLotFromItsCountHalfASecondIn) {
    BonusLotLeft([this] { return left; });
    left = 3;
    FakeBar& bar = Bar();
    // The lot holds 3 at the start and 8 at the recount; the later number has to become the total.
    left = 8;
    RunFor(FakeBar::kRecountDelay);
    EXPECT_EQ(bar.totalVehicles, 8);
    left = 2;
    RunFrames(1);
    // With 2 of 8 left, 6 / 8 = 0.75 is cleared.
    EXPECT_FLOAT_EQ(bar.GetPercent(), 0.75f);
    EXPECT_FLOAT_EQ(barShown->transform().localScale().x, 0.75f);
}

TEST_F(FakeBarTest, AnEmptyBonusLotDrawsTheBarFull) {
    // With a total of 0 the share would be 0 / 0; the bar has to come out full instead.
    BonusLotLeft([] { return 0; });
    Bar();
    RunFor(1.0);
    EXPECT_FLOAT_EQ(barShown->transform().localScale().x, 1.0f);
}

TEST_F(FakeBarTest, WithoutABonusControllerTheBarStandsStill) {
    FakeBar& bar = Bar();
    RunFor(1.0);
    EXPECT_EQ(bar.totalVehicles, 1);
    EXPECT_FLOAT_EQ(bar.GetPercent(), 0.0f);
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace wl::test
