#include "ui/FakeBar.h"

#include "HudFixture.h"

namespace wl::test {
namespace {

class FakeBarTest : public HudFixture {
protected:
    ~FakeBarTest() override { FakeBar::bonusVehiclesLeft = {}; }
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
    FakeBar::bonusVehiclesLeft = [this] { return std::optional<int>(left); };
    left = 3;
    FakeBar& bar = Bar();
    left = 8;
    RunFor(FakeBar::kRecountDelay);
    EXPECT_EQ(bar.totalVehicles, 8);
    left = 2;
    RunFrames(1);
    EXPECT_FLOAT_EQ(bar.GetPercent(), 0.75f);
    EXPECT_FLOAT_EQ(barShown->transform().localScale().x, 0.75f);
}

TEST_F(FakeBarTest, AnEmptyBonusLotDrawsTheBarFull) {
    FakeBar::bonusVehiclesLeft = [] { return std::optional<int>(0); };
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
