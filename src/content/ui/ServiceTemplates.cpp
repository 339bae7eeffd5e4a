/*
 * Builds the consent screen's object tree and registers it, along with the notifications object,
 * as templates. BuildConsent adds a ConsentCtrl to the root before the buttons, because Call needs
 * that component to make their handlers. It then stores the text, second part, tick and play image
 * in the controller as it creates them, so taps reach the controller and the controller holds the
 * pieces of the screen it works with.
 */
#include "content/ui/ServiceTemplates.h"

#include "content/ui/SpriteTint.h"
#include "content/ui/UiBuild.h"
#include "platform/ui/Canvas.h"
#include "services/ConsentCtrl.h"
#include "services/NotificationsCtrl.h"

namespace wl {
namespace {

using namespace ui;

constexpr const char* kPart1 =
    "We use your data to show adverts and improve the game. Read our "
    "<link=\"https://wrecklot.example/privacy\"><color=#FFD23F>privacy policy</color></link> and "
    "<link=\"https://wrecklot.example/terms\"><color=#FFD23F>terms of use</color></link>, or "
    "<link=\"partners\"><color=#FFD23F>see our partners</color></link>.";
constexpr const char* kPart2 =
    "Our advert partners may use an advertising identifier to show adverts that suit you. You can "
    "change this in your device's settings at any time.";

void BuildConsent(GameObject& root) {
    World& world = root.world();
    root.AddComponent<Canvas>().sortOrder = 40;  // over everything
    RectTransform& screen = Fill(world, "Screen", RectTransform::Of(root));
    // The full-screen backdrop catches pointers, so a tap beside the controls stops here.
    Picture(screen, "", {0.08f, 0.09f, 0.12f, 1}, true);
    ConsentCtrl& consent = root.AddComponent<ConsentCtrl>();
    Text(Box(world, "Title", screen, kTop, {0, -160}, {960, 110}), 80, "BEFORE YOU PLAY");

    RectTransform& part1 = Box(world, "Part1", screen, kTop, {0, -320}, {940, 420});
    Label& text = Text(part1, 46, kPart1, TextAlign::Left);
    // Text() turns wrapping and pointer hits off; this label needs both back, for its length and
    // its links.
    text.wordWrap = true;
    text.raycastTarget = true;
    consent.txtPart1 = &text;

    Button& more = TextButton(world, "BtMore", screen, kTop, {0, -780}, {360, 100}, kGrey, "MORE", Call(consent, &ConsentCtrl::TapMore));
    consent.btMore = &more.gameObject();
    // Part2 begins 760 below the top and BtMore 780 below it, so the two share the same area.
    RectTransform& part2 = Box(world, "Part2", screen, kTop, {0, -760}, {940, 300});
    Label& second = Text(part2, 40, kPart2, TextAlign::Left);
    second.wordWrap = true;
    consent.part2 = &part2.gameObject();

    RectTransform& agree = Box(world, "Agree", screen, kBottom, {0, 420}, {860, 120});
    // The whole 860 x 120 row takes the tap, since the box, tick and caption in it do not catch
    // pointers.
    Picture(agree, "Rounded", {1, 1, 1, 0.08f}, true);
    agree.gameObject().AddComponent<Button>().AddListener(Call(consent, &ConsentCtrl::TapAgree));
    RectTransform& box = Box(world, "Box", agree, kLeft, {30, 0}, {84, 84});
    Picture(box, "Rounded", kWhite);
    RectTransform& tick = Fill(world, "Check", box, 8);
    Picture(tick, "Check", kGreen);
    consent.checkAgree = &tick.gameObject();
    Text(Box(world, "Caption", agree, kLeft, {140, 0}, {680, 100}), 44, "I agree to the policy and terms", TextAlign::Left);

    Button& play = TextButton(world, "BtPlay", screen, kBottom, {0, 180}, {520, 150}, kWhite, "PLAY", Call(consent, &ConsentCtrl::TapPlay));
    consent.playOn = "Button";
    consent.playOff = "Rounded";
    Image& playImage = *play.GetComponent<Image>();
    // Replaces the sprite set by TextButton, so PLAY begins in its off look; the white passed
    // above lasts until SpriteTint's first LateUpdate.
    playImage.sprite = consent.playOff;
    consent.btPlay = &playImage;
    // The look says whether the button does anything yet.
    play.gameObject().AddComponent<SpriteTint>().colors = {{consent.playOn, kGreen}, {consent.playOff, kGrey}};
}

}  // namespace

void RegisterServiceTemplates(World& world) {
    world.templates().Register("NotificationsCtrl", [](GameObject& root) { root.AddComponent<NotificationsCtrl>(); });
    world.templates().Register(kConsentTemplate, BuildConsent);
}

}  // namespace wl
