#include "ui/CashAnim.h"

#include "support/WorldFixture.h"

namespace wl::test {
namespace {

class CashAnimTest : public WorldFixture {
protected:
    /// An effect at `centre` with one icon placed at `offset` from it.
    CashAnim& Icon(glm::vec3 centre, glm::vec3 offset, bool shouldDelay) {
        World::BuildScope build(world());
        GameObject& effect = world().CreateObject("CashGroup");
        effect.transform().SetPosition(centre);
        GameObject& icon = world().CreateObject("Cash", &effect.transform());
        icon.transform().SetLocalPosition(offset);
        CashAnim& anim = icon.AddComponent<CashAnim>();
        anim.shouldDelay = shouldDelay;
        return anim;
    }
    bool Gone(const GameObject* object) const {
        for (const auto& live : const_cast<CashAnimTest*>(this)->world().objects()) {
            if (live.get() == object && !live->isBeingDestroyed()) return false;
        }
        return true;
    }
};

TEST_F(CashAnimTest, StartsAtTheCentreUnseenAndOnItsOwn) {
    CashAnim& anim = Icon({1, 2, 3}, {2, 0, 0}, false);
    EXPECT_EQ(anim.targetIniPos, glm::vec3(3, 2, 3));
    EXPECT_EQ(anim.targetCenterPos, glm::vec3(1, 2, 3));
    EXPECT_EQ(anim.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(anim.transform().localScale(), glm::vec3(0));
    EXPECT_EQ(anim.transform().parent(), nullptr);
}

TEST_F(CashAnimTest, BurstsOutThenFliesAboveTheCentreAndGoes) {
    struct Case {
        bool shouldDelay;
        double stillHome;  // seconds by which it has surely not moved yet
        double out;        // seconds by which it has surely reached its spot
    };
    for (const Case& c : {Case{true, 0.09, 0.3 + 0.5 + 0.05}, Case{false, 0.99, 1.5 + 0.5 + 0.05}}) {
        SCOPED_TRACE(c.shouldDelay);
        CashAnim& anim = Icon({0, 0, 0}, {0, 0, 4}, c.shouldDelay);
        GameObject* icon = &anim.gameObject();
        RunFor(c.stillHome);
        EXPECT_EQ(icon->transform().localScale(), glm::vec3(0));
        RunFor(c.out - c.stillHome);
        // Somewhere between arriving and leaving: at its spot at full size, or already on its way up.
        EXPECT_GE(icon->transform().localScale().x, 1.6f - 1e-3f);
        RunFor(1.5 * 0.5 + 0.4 + 0.1);
        EXPECT_TRUE(Gone(icon));
        RunFrames(1);
    }
}

}  // namespace
}  // namespace wl::test
