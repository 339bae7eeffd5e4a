/*
 * Runs the consent screen and the rating prompt in a test world and checks what they hand to the
 * platform. A tap on the consent text ends either in a replaced browser launcher, which records
 * the address, or in the screen's link event, which a listener records. The launcher is set
 * without naming a world, so the fixture puts the former one back. The rating test adds a
 * simulated review service and follows its counters over time.
 */
#include "services/ConsentCtrl.h"
#include "services/RateGame.h"

#include "content/ui/ServiceTemplates.h"
#include "core/Splash.h"
#include "platform/services/Browser.h"
#include "platform/services/SimulatedReviewService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

namespace wl::test {
namespace {

/// Hears the consent screen's non-web links.
class LinkLog : public Component {
public:
    std::vector<std::string> targets;
    void On(std::string target) { targets.push_back(std::move(target)); }
};

class ConsentTest : public WorldFixture {
protected:
    ConsentTest() {
        RegisterServiceTemplates(world());
        // The lambda captures this fixture, so the destructor must put `previous` back before
        // `opened` is destroyed. Returning true reports a successful launch.
        previous = Browser::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        world().Instantiate(kConsentTemplate);
        RunFrames(1);
        consent = world().FindObjectOfType<ConsentCtrl>();
        links = &Spawn<LinkLog>("Links");
        consent->OnClickedOnLinkEvent.Subscribe(links, &LinkLog::On);
    }
    ~ConsentTest() override { Browser::SetLauncher(previous); }

    /// The screen point of the middle of link `index`'s first piece.
    glm::vec2 LinkPoint(const Label& label, int index) {
        // A test may just have changed the text, and a stale layout would give a point off the
        // link. Each piece names its run and the run names its link. With no match the failure is
        // recorded, but the test goes on with a default point.
        Canvas::ForceUpdateCanvases(world());
        const RichText parsed = label.Parsed();
        for (const TextPiece& piece : label.Layout()) {
            if (parsed.runs[static_cast<size_t>(piece.run)].link == index) return label.rectTransform().LocalToScreen(piece.rect.center());
        }
        ADD_FAILURE() << "no piece of link " << index;
        return {};
    }

    Browser::Launcher previous;
    ConsentCtrl* consent = nullptr;
    std::vector<std::string> opened;
    LinkLog* links = nullptr;
    std::vector<std::string>& others() { return links->targets; }
};

TEST_F(ConsentTest, AWebLinkOpensTheBrowserAndOtherLinksAreToldWithoutTouchingTheAgreeSwitch) {
    Label& text = *consent->txtPart1;
    consent->TapText(LinkPoint(text, 0));
    EXPECT_EQ(opened, std::vector<std::string>{"https://wrecklot.example/privacy"});
    EXPECT_FALSE(consent->userAgree);
    EXPECT_FALSE(consent->checkAgree->activeSelf());
    consent->TapText(LinkPoint(text, 2));
    EXPECT_EQ(others(), std::vector<std::string>{"partners"});
    EXPECT_EQ(opened.size(), 1u);
    consent->TapText({1, 1});  // nowhere near a link
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(others().size(), 1u);
}

TEST_F(ConsentTest, ATargetThatOnlyMentionsAWebSchemeIsNeverOpened) {
    Label& text = *consent->txtPart1;
    for (const char* crafted : {"javascript:alert(1)//http://x", "file:///etc/passwd?https://x", "intent://http://x"}) {
        text.SetText(std::string("<link=\"") + crafted + "\">tap</link>");
        consent->TapText(LinkPoint(text, 0));
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(others().size(), 3u);
}

TEST_F(ConsentTest, PlayClosesTheScreenOnlyOnceThePlayerAgrees) {
    EXPECT_FALSE(consent->part2->activeSelf());
    consent->TapMore();
    EXPECT_TRUE(consent->part2->activeSelf());
    EXPECT_FALSE(consent->btMore->activeSelf());
    consent->TapPlay();
    RunFrames(1);
    ASSERT_NE(world().FindObjectOfType<ConsentCtrl>(), nullptr);
    EXPECT_EQ(world().preferences().GetInt(Splash::kConsentKey, 0), 0) << "nothing is stored before the player agrees";
    // Each tap flips the switch: on, off again (hence playOff), then on with the third tap.
    consent->TapAgree();
    consent->TapAgree();
    EXPECT_EQ(consent->btPlay->sprite, consent->playOff);
    consent->TapAgree();
    EXPECT_TRUE(consent->checkAgree->activeSelf());
    EXPECT_EQ(consent->btPlay->sprite, consent->playOn);
    consent->TapPlay();
    RunFrames(1);
    // The lookup goes through the world, because `consent` may point at a destroyed component by
    // now.
    EXPECT_EQ(world().FindObjectOfType<ConsentCtrl>(), nullptr);
    // Stored, so the boot does not ask again at the next launch.
    EXPECT_EQ(world().preferences().GetInt(Splash::kConsentKey, 0), 1);
}

class RateGameTest : public WorldFixture {};

TEST_F(RateGameTest, AGoodAnswerLaunchesThePromptAndAFailedOneShowsNothing) {
    // The failing pass makes one request and shows no prompt, yet the log line is expected there
    // too. In the second pass the prompt is up after 0.5 s and gone by 2 s.
    for (bool fails : {true, false}) {
        auto& review = static_cast<SimulatedReviewService&>(
            world().AddModule<ReviewService>(std::make_unique<SimulatedReviewService>(SimulatedReviewSettings{.requestFails = fails})));
        RateGame* rate = RateGame::Instance();
        ASSERT_NE(rate, nullptr);
        rate->Show();
        RunFor(0.5);
        EXPECT_EQ(review.requests(), 1);
        EXPECT_EQ(review.prompts(), fails ? 0 : 1);
        EXPECT_EQ(rate->isShowing(), !fails);
        RunFor(1.5);
        EXPECT_FALSE(rate->isShowing());
        EXPECT_TRUE(Logged("[RateGame] Showing Rate Game Popup"));
        ResetWorld({});
    }
}

}  // namespace
}  // namespace wl::test
