/*
 * Follows a speed boost from the pick-up to its reward, then checks the turbo effects and the
 * drive lever separately. A free pick-up grants as soon as it is touched, while a paid one opens
 * an offer that grants after a rewarded video succeeds. The tests play the outside parts
 * themselves: they call OnTriggerEnter with the player's collider and publish the video's result
 * on the event bus. One log component counts the grants and a fake advert service records which
 * videos were asked for.
 */
#include "content/ui/PopupTemplates.h"
#include "core/Res.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/ServiceFakes.h"
#include "support/WorldFixture.h"
#include "vehicles/PowerUp.h"
#include "vehicles/PowerUpActivator.h"
#include "vehicles/SpeedChangeCtrl.h"
#include "vehicles/TurboCtrl.h"
#include "vehicles/UIPowerUp.h"

namespace wl::test {
namespace {

using PowerUpType = EventsManager::PowerUpType;

// Counts grants whatever their type, so a test can tell one grant from two, or from none.
class BoostsLog : public Component {
public:
    int rewarded = 0;
    void Start() override { EventsManager::Instance->ActionPowerUpRewarded.Subscribe<&BoostsLog::On>(this); }
    void OnDestroy() override {
        if (EventsManager::Instance) EventsManager::Instance->ActionPowerUpRewarded.Unsubscribe<&BoostsLog::On>(this);
    }
    void On(PowerUpType) { ++rewarded; }
};

class BoostsTest : public WorldFixture {
protected:
    // The hub is spawned before the log, whose Start reads EventsManager::Instance. The closing
    // frame lets the spawned components start before a test body acts.
    BoostsTest() {
        RegisterPopupTemplates(world());
        Spawn<EventsManager>("EventsManager");
        Spawn<Res>("Res");
        ads = &Spawn<AdvertLog>("Ads");
        log = &Spawn<BoostsLog>("Log");
        GameObject& player = world().CreateObject("Player");
        player.tag = "MainCharacter";
        playerCollider = &player.AddComponent<Collider>(ColliderDef{.size = {1, 2, 1}});
        RunFrames(1);
    }
    template <typename T>
    T* Live() {
        // Destruction takes effect later, so an object already marked for it is reported as gone.
        // A single object is looked at, so run a frame after one goes before asking for its
        // successor.
        T* found = world().FindObjectOfType<T>();
        return found && !found->gameObject().isBeingDestroyed() ? found : nullptr;
    }
    // The fields are set after the pick-up's first frame and before any touch. The type is a plain
    // int so that a test can pass a number such as 7, for which no offer opens.
    PowerUpActivator& PickUp(bool free, int type = 0) {
        world().Instantiate("PowerUp/Speed");
        RunFrames(1);
        PowerUpActivator* activator = Live<PowerUpActivator>();
        EXPECT_NE(activator, nullptr);
        activator->freePowerup = free;
        activator->powerUpType = static_cast<PowerUpType>(type);
        return *activator;
    }

    AdvertLog* ads = nullptr;
    BoostsLog* log = nullptr;
    Collider* playerCollider = nullptr;
};

TEST_F(BoostsTest, APickUpShowsAfterASecondAndAFreeOneGrantsOnceWithoutAPopup) {
    PowerUpActivator& activator = PickUp(true);
    const PowerUp* powerUp = Live<PowerUp>();
    EXPECT_FALSE(powerUp->container->activeSelf());
    // The container appears after one second; the extra 0.05 keeps the check clear of the frame on
    // which that happens.
    RunFor(1.05);
    EXPECT_TRUE(powerUp->container->activeSelf());
    activator.OnTriggerEnter(*playerCollider);
    // No frame runs between the two touches, so the activator is still there for the second one
    // and has to ignore it by itself to keep the count at 1.
    activator.OnTriggerEnter(*playerCollider);
    RunFrames(1);
    EXPECT_EQ(log->rewarded, 1);
    EXPECT_EQ(Live<PowerUp>(), nullptr) << "the whole pick-up goes";
    EXPECT_EQ(Live<UIPowerUp>(), nullptr);
}

TEST_F(BoostsTest, APaidPickUpOpensTheOfferOnlyForSpeedAndGoesEitherWay) {
    // Type 7 shows that the pick-up is used up even when there is nothing to offer. The zero count
    // at the end of the test covers both pick-ups.
    PickUp(false, 7).OnTriggerEnter(*playerCollider);
    RunFrames(1);
    EXPECT_EQ(Live<PowerUp>(), nullptr);
    EXPECT_EQ(Live<UIPowerUp>(), nullptr);

    PickUp(false).OnTriggerEnter(*playerCollider);
    RunFrames(1);
    EXPECT_EQ(Live<PowerUp>(), nullptr);
    ASSERT_NE(Live<UIPowerUp>(), nullptr);
    EXPECT_EQ(log->rewarded, 0);
}

TEST_F(BoostsTest, TheOfferDismissesAfterTwoSecondsAndGrantsOnARewardedVideoOnly) {
    // The offer is opened directly, without a pick-up, so its own timing and closing are tested
    // alone.
    Res::Instance->ShowUIPowerUpSpeed();
    RunFrames(1);
    UIPowerUp& offer = *Live<UIPowerUp>();
    EXPECT_FALSE(offer.btDismiss->activeSelf());
    RunFor(2.05);
    EXPECT_TRUE(offer.btDismiss->activeSelf());
    offer.TapGetPowerUp();
    EXPECT_EQ(ads->shown, std::vector<std::string>{"PowerUpSpeed"});
    // The fake only records the request, so the test reports the outcome itself. After a failure
    // the offer must still be listening, since the success sent next is what grants and closes it.
    EventsManager::Instance->OnRewardedEnded(false);
    RunFrames(1);
    ASSERT_NE(Live<UIPowerUp>(), nullptr) << "a failed video leaves it open";
    EventsManager::Instance->OnRewardedEnded(true);
    RunFrames(1);
    EXPECT_EQ(log->rewarded, 1);
    EXPECT_EQ(Live<UIPowerUp>(), nullptr);
}

TEST_F(BoostsTest, TheTurboEffectsPlayFromTheStartAndStayOnWhenAPowerUpEnds) {
    TurboCtrl& turbo = Spawn<TurboCtrl>("Body", [this](TurboCtrl& t) {
        ParticleEffectDef def;
        def.loop = true;
        def.rate = 10;
        // With playOnAwake off, an effect found playing was started by TurboCtrl, and with loop on
        // it can't simply run out before the later checks.
        def.playOnAwake = false;
        t.turboA = &world().CreateObject("A").AddComponent<ParticleEffect>(def);
        t.turboB = &world().CreateObject("B").AddComponent<ParticleEffect>(def);
    });
    RunFrames(2);
    EXPECT_TRUE(turbo.turboA->isPlaying());
    EXPECT_TRUE(turbo.turboB->isPlaying());
    EventsManager::Instance->OnPowerUpEnded(PowerUpType::Speed);
    RunFrames(2);
    EXPECT_TRUE(turbo.playFX);
    EXPECT_TRUE(turbo.turboA->isPlaying());
}

TEST_F(BoostsTest, TheLeverSelectsDriveOrReverseAndGoesNeutralOnRelease) {
    RectTransform& knob = RectTransform::Create(world(), "Knob");
    Label& drive = RectTransform::Create(world(), "D").gameObject().AddComponent<Label>();
    Label& reverse = RectTransform::Create(world(), "R").gameObject().AddComponent<Label>();
    SpeedChangeCtrl& lever = knob.gameObject().AddComponent<SpeedChangeCtrl>();
    lever.textD = &drive;
    lever.textR = &reverse;
    lever.palito = &RectTransform::Create(world(), "Stick");
    // No frames run in this test; the time step is passed by hand. One step covers 10/60 of the
    // way to 40, so the knob stands at about 6.67 and the stick, at 0.4 of that, at about 2.67.
    lever.Drag(40, 1.0f / 60);
    EXPECT_EQ(lever.moveStatus, 1);
    EXPECT_EQ(drive.color, lever.colorSelected);
    EXPECT_EQ(reverse.color, lever.colorNoSelected);
    const float y = knob.anchoredPosition().y;
    EXPECT_NEAR(y, 40.0f * 10.0f / 60.0f, 1e-3f) << "the knob eases towards the target";
    EXPECT_NEAR(lever.palito->anchoredPosition().y, 0.4f * y, 1e-4f);
    lever.Drag(-y, 1.0f / 60);  // back towards 0
    EXPECT_EQ(lever.moveStatus, 1) << "drive stays until the touch ends";
    // A long pull the other way goes straight from 1 to -1, without a release between.
    lever.Drag(-200, 1.0f / 60);
    EXPECT_EQ(lever.moveStatus, -1);
    EXPECT_EQ(reverse.color, lever.colorSelected);
    // Status, knob position and colours are read with no further step, so the release must reset
    // them at once, without easing.
    lever.Release();
    EXPECT_EQ(lever.moveStatus, 0);
    EXPECT_EQ(knob.anchoredPosition(), glm::vec2(0));
    EXPECT_EQ(drive.color, lever.colorNoSelected);
}

}  // namespace
}  // namespace wl::test
