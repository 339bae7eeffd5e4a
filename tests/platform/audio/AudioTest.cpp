/*
 * Checks how the Audio module drives its backend and when a source's sound ends. One test swaps
 * recording backends and compares the calls each received; the others play half-second clips
 * through an AudioSource and step the world to just before and just after the expected end. The
 * last runs the same clip with and without sample mixing, since timing must not depend on whether
 * the sound is made.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentBackend.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wl {
namespace {

/// A backend that writes down what the module asks of it.
class RecordingBackend : public AudioBackend {
public:
    // The list belongs to the test and must outlive the backend, which still writes "detach" to it
    // while the module is being destroyed.
    explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void Attach(Mixer&) override { calls_.push_back("attach"); }
    void Detach() override { calls_.push_back("detach"); }
    void Advance(Mixer&, float dt) override { calls_.push_back(dt > 0 ? "advance" : "advance 0"); }
    void OnPlay(const AudioClip& clip, float) override { calls_.push_back("play " + clip.path()); }
    const char* name() const override { return "recording"; }

private:
    std::vector<std::string>& calls_;
};

class AudioTest : public test::WorldFixture {};

TEST_F(AudioTest, TheModuleAttachesAdvancesAndDetachesItsBackendInOrder) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    {
        Audio audio(std::make_unique<RecordingBackend>(first));
        world().Tick(1.0f / 60);
        // This Audio is a local, not a module of the world, so the test hands it the end of the
        // frame itself, after a tick has given the world a nonzero frame time.
        audio.OnEndOfFrame(world());
        audio.Play(std::make_shared<const AudioClip>("SFX/x", 8000, std::vector<float>(80, 0.1f)), {});
        // The device of the old backend closes before the new one opens.
        audio.SetBackend(std::make_unique<RecordingBackend>(second));
        EXPECT_EQ(first, (std::vector<std::string>{"attach", "advance", "play SFX/x", "detach"}));
        EXPECT_EQ(second, (std::vector<std::string>{"attach"}));
    }
    EXPECT_EQ(second, (std::vector<std::string>{"attach", "detach"}));
}

TEST_F(AudioTest, LosingFocusHoldsEverySoundWhereItIs) {
    Audio* audio = world().GetModule<Audio>();
    if (!audio) audio = &world().EmplaceModule<Audio>();
    AudioSource& source = Spawn<AudioSource>("Speaker");
    source.clip = std::make_shared<const AudioClip>("SFX/x", 8000, std::vector<float>(4000, 0.5f));  // 0.5 s
    source.Play();
    RunFor(0.25);
    world().SetFocus(false);
    // Only 0.25 s of the clip is left, so a full second would end it if time still ran. After
    // focus returns, 0.2 s brings it to 0.45 s, still playing, and 0.1 s more takes it past 0.5 s.
    RunFor(1.0);
    EXPECT_TRUE(source.isPlaying());
    world().SetFocus(true);
    RunFor(0.2);
    EXPECT_TRUE(source.isPlaying());
    RunFor(0.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, APlayedClipIsMadeOnlyWhenSomeoneListensAndEndsOnTimeEitherWay) {
    for (const auto mixing : {SilentBackend::Mixing::TimingOnly, SilentBackend::Mixing::Samples}) {
        const bool listens = mixing == SilentBackend::Mixing::Samples;
        SCOPED_TRACE(listens);
        ResetWorld({});
        Audio& audio = world().EmplaceModule<Audio>(std::make_unique<SilentBackend>(SilentBackend::kSampleRate, mixing));
        AudioSource& source = Spawn<AudioSource>("Speaker");
        // The sample count is given apart from the function that makes the samples, so the clip's
        // length is known without calling it.
        source.clip = std::make_shared<const AudioClip>("SFX/lazy", 8000, 4000, [] { return std::vector<float>(4000, 0.5f); });  // 0.5 s
        source.Play();
        EXPECT_EQ(source.clip->made(), listens);  // made on the main thread, before the device could ask
        RunFor(0.45);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(audio.backendAs<SilentBackend>()->lastPeak() > 0, listens);
        RunFor(0.1);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(audio.backendAs<SilentBackend>()->PlayCount("SFX/lazy"), 1);
        // Reaching the end must not have made the samples either when nothing listens.
        EXPECT_EQ(source.clip->made(), listens);
    }
}

}  // namespace
}  // namespace wl
