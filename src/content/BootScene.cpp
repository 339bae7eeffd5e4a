/*
 * Builds the first scene in one pass from a ContentSettings, keeping nothing of its own
 * afterwards. The services go under one root object; a camera, a light and a spinner follow, then
 * a canvas with the title and the loading bar. The Splash component is made near the end and is
 * handed pointers to the service root, the spinner and the bar's fill, along with the settings
 * that steer it. The scene owns the objects, so those pointers hold only while the objects exist.
 */
#include "content/BootScene.h"

#include "content/Content.h"
#include "content/ui/ServiceTemplates.h"
#include "core/EventsManager.h"
#include "core/PrefsCtrl.h"
#include "core/Res.h"
#include "core/Splash.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "services/SoundFX.h"

namespace wl {
namespace {

constexpr glm::vec4 kOrange{0.95f, 0.55f, 0.12f, 1.0f};

// A camera looking down +Z at the spinner: two crossed bars that Splash turns about their z axis.
GameObject& BuildLoaderLook(World& world) {
    GameObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0, 0, -10});
    Camera& lens = camera.AddComponent<Camera>();
    lens.backgroundColor = {0.16f, 0.17f, 0.2f, 1.0f};

    GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetRotation(Euler({30, 20, 0}));
    sun.AddComponent<Light>();

    GameObject& loader = world.CreateObject("Loader");
    // The bars are children of the loader and differ only by a quarter turn, so turning the loader
    // alone turns the whole cross.
    for (float angle : {0.0f, 90.0f}) {
        GameObject& bar = world.CreateObject("Bar", &loader.transform());
        bar.transform().SetLocalEulerAngles({0, 0, angle});
        bar.AddComponent<MeshRenderer>(Mesh::RoundedBox({2.4f, 0.35f, 0.35f}, 0.12f, kOrange));
    }
    return loader;
}

Label& AddText(World& world, RectTransform& parent, const char* name, glm::vec2 position, glm::vec2 size, float fontSize,
               glm::vec4 color, const char* text) {
    // Anchors and pivot are all the parent's centre, so a position is an offset from the middle of
    // the screen with y upwards: the title sits at +560, the loading text at -440.
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    rect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    Label& label = rect.gameObject().AddComponent<Label>();
    label.fontSize = fontSize;
    label.color = color;
    label.SetText(text);
    return label;
}

Image& AddPill(World& world, RectTransform& parent, const char* name, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    rect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = "Pill";
    image.color = color;
    return image;
}

// The game's name above the spinner and a loading bar under it (reference 1080 x 1920, centred).
// Returns the bar's fill, which Splash moves.
Image& BuildSplashScreen(World& world) {
    RectTransform& root = RectTransform::Create(world, "SplashCanvas");
    root.gameObject().AddComponent<Canvas>();
    AddText(world, root, "Title", {0, 560}, {1000, 220}, 165, kOrange, "WRECKLOT");
    AddText(world, root, "Tagline", {0, 410}, {1000, 80}, 46, {0.78f, 0.8f, 0.84f, 1}, "Stack the wrecks. Crush them for cash.");
    // Made before the fill so that the fill is drawn over it. At 620 x 46 against 600 x 30 it
    // leaves a rim of 10 units at each end and 8 above and below.
    AddPill(world, root, "LoadingBack", {0, -360}, {620, 46}, {0.09f, 0.1f, 0.12f, 1});
    Image& fill = AddPill(world, root, "LoadingFill", {0, -360}, {600, 30}, kOrange);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    AddText(world, root, "Loading", {0, -440}, {600, 60}, 40, {0.78f, 0.8f, 0.84f, 1}, "LOADING");
    return fill;
}

}  // namespace

void BuildBootScene(World& world, const ContentSettings& settings) {
    GameObject& gameRes = world.CreateObject("GameRes");
    // Every service is created (and registered) in this build, before any of them starts.
    world.CreateObject("EventsManager", &gameRes.transform()).AddComponent<EventsManager>();
    world.CreateObject("PrefsCtrl", &gameRes.transform()).AddComponent<PrefsCtrl>();
    world.CreateObject("Res", &gameRes.transform()).AddComponent<Res>();
    AdsManager& ads = world.CreateObject("AdsManager", &gameRes.transform()).AddComponent<AdsManager>();
    ads.privacyPolicyUrl = settings.privacyPolicyUrl;
    GameObject& sound = world.CreateObject("SoundFX", &gameRes.transform());
    // Both sources are put on the object before SoundFX, so they are already there when that
    // component is added.
    sound.AddComponent<AudioSource>();
    sound.AddComponent<AudioSource>();
    sound.AddComponent<SoundFX>();

    GameObject& loader = BuildLoaderLook(world);
    Splash& splash = world.CreateObject("Splash").AddComponent<Splash>();
    splash.loader = &loader;
    splash.gameRes = &gameRes;
    splash.loadingBar = &BuildSplashScreen(world);
    splash.startScene = settings.startScene;
    splash.skipWaits = settings.skipSplashWaits;
    // Without the setting the field keeps its default, so no consent template is named.
    if (settings.askConsent) splash.consentScreen = kConsentTemplate;
}

}  // namespace wl
