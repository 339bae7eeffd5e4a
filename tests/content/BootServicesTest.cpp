/*
 * Checks that game code reaches the sound and advert services through GameServices, whether or not
 * those services exist. The fixture puts audio and a simulated advert network into the world
 * before any scene, and the tests read results from them: play counts per sound path from the
 * silent backend, show counts from the network. One test leaves the slots empty, one fills them by
 * loading the real boot scene, and one builds a player by hand to follow the sound switch through
 * to the engine's volume.
 */
#include "content/Content.h"
#include "core/EventsManager.h"
#include "core/GameServices.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentBackend.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/services/SimulatedAdService.h"
#include "services/AdsManager.h"
#include "services/SoundFX.h"
#include "support/WorldFixture.h"
#include "vehicles/PlayerRig.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

class BootServicesTest : public test::WorldFixture {
protected:
    BootServicesTest() {
        audio = &world().EmplaceModule<Audio>();
        // AddModule hands back the AdService interface. The downcast holds because the object was
        // created as a SimulatedAdService in the same expression, and the tests need that type for
        // config() and showCount().
        network =
            static_cast<SimulatedAdService*>(&world().AddModule<AdService>(std::make_unique<SimulatedAdService>()));
    }
    GameServices& services() { return GameServices::Of(world()); }

    /// Boots the real boot scene and lets its services start.
    void Boot(ContentSettings settings = {}) {
        // The constructor has already added audio and the adverts. These three modules complete
        // the set before the scene loads, so that its objects find them when they start.
        world().EmplaceModule<Physics>();
        world().EmplaceModule<Navigation>();
        world().EmplaceModule<Input>();
        RegisterContent(world(), settings);
        world().LoadScene("Boot");
        RunFrames(2);
    }
    int Plays(std::string_view path) { return audio->backendAs<SilentBackend>()->PlayCount(path); }

    Audio* audio = nullptr;
    SimulatedAdService* network = nullptr;
};

TEST_F(BootServicesTest, WithoutTheServicesTheSlotsAreEmptyAndTheSoundReadsOn) {
    // Playing a sound with an empty slot must do nothing: no crash here, and a total of 0 plays
    // below.
    services().PlaySound(SoundEffect::GrabVehicle);
    EXPECT_EQ(services().adverts.Get(), nullptr);
    EXPECT_TRUE(services().IsSoundOn());
    EXPECT_EQ(audio->backendAs<SilentBackend>()->totalPlays(), 0);
}

TEST_F(BootServicesTest, TheBootSceneCarriesBothServicesAndTheSlotsReachThem) {
    Boot({.privacyPolicyUrl = "https://wrecklot.example/privacy"});
    // These two are assertions because the lines below go through both instances.
    ASSERT_TRUE(AdsManager::Instance);
    ASSERT_TRUE(SoundFX::Instance);
    EXPECT_EQ(SoundFX::Instance->audioSource.size(), 2u);
    EXPECT_EQ(network->config().privacyPolicyUrl, "https://wrecklot.example/privacy");

    EXPECT_EQ(services().sound.Get(), SoundFX::Instance.Get());
    EXPECT_EQ(services().adverts.Get(), AdsManager::Instance.Get());

    const struct {
        SoundEffect effect;
        const char* path;
    } sounds[] = {{SoundEffect::Upgrade, "SFX/collect_item_12"},
                  {SoundEffect::Ride, "SFX/ride_vehicle"},
                  {SoundEffect::GrabVehicle, "SFX/grab_vehicle"},
                  {SoundEffect::SpawnPowerup, "SFX/powerup_spawn"}};
    // Each path must have exactly one play, so an effect wired to another's clip fails twice: one
    // count too high, one at 0. The unload sound stays out of the table because it has to wait for
    // the grab's gate.
    for (const auto& sound : sounds) {
        services().PlaySound(sound.effect);
        EXPECT_EQ(Plays(sound.path), 1) << sound.path;
    }
    RunFor(0.2);  // past the grab's gate
    services().PlaySound(SoundEffect::UnloadVehicle);
    EXPECT_EQ(Plays("SFX/sfxMonedasRecolectar"), 1);

    // ChangeSound flips the switch, which was on after boot, so one call turns it off.
    SoundFX::Instance->ChangeSound();
    EXPECT_FALSE(services().IsSoundOn());

    RunFor(181);  // the first launch's wait; by now an interstitial is loaded
    services().adverts.Get()->ShowInterstitial();
    RunFrames(1);
    EXPECT_EQ(network->showCount(AdKind::Interstitial), 1);
    // An error line collected by the fixture fails the test and shows its own text.
    for (const test::LogLine& line : logLines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(BootServicesTest, ThePlayersEngineVolumeFollowsTheSoundPlayersSwitch) {
    // This world is put together by hand instead of through Boot, so the switch under test belongs
    // to the SoundFX spawned here and the rig's player has its modules and the event hub before it
    // is built.
    world().EmplaceModule<Input>();
    world().EmplaceModule<Physics>();
    Spawn<EventsManager>("EventsManager");
    SoundFX& sound = Spawn<SoundFX>("SoundFX");
    test::PlayerRig rig = test::PlayerRig::Build(world());
    RunFrames(1);
    AudioSource& engine = *rig.player->_audioSource.Get();
    EXPECT_EQ(engine.volume, 1.0f);
    sound.ChangeSound();
    // A frame runs after each flip because the player picks up the switch while updating, not
    // inside ChangeSound. The volume goes 1, 0, 1, which also shows that switching back restores
    // it.
    RunFrames(1);
    EXPECT_EQ(engine.volume, 0.0f);
    sound.ChangeSound();
    RunFrames(1);
    EXPECT_EQ(engine.volume, 1.0f);
}

}  // namespace
}  // namespace wl
