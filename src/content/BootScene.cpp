#include "content/BootScene.h"

#include "content/Content.h"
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
#include "services/AdsManager.h"
#include "services/SoundFX.h"

namespace wl {
namespace {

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
    const glm::vec4 orange{0.95f, 0.55f, 0.12f, 1.0f};
    for (float angle : {0.0f, 90.0f}) {
        GameObject& bar = world.CreateObject("Bar", &loader.transform());
        bar.transform().SetLocalEulerAngles({0, 0, angle});
        bar.AddComponent<MeshRenderer>(Mesh::RoundedBox({2.4f, 0.35f, 0.35f}, 0.12f, orange));
    }
    return loader;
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
    sound.AddComponent<AudioSource>();
    sound.AddComponent<AudioSource>();
    sound.AddComponent<SoundFX>();

    GameObject& loader = BuildLoaderLook(world);
    Splash& splash = world.CreateObject("Splash").AddComponent<Splash>();
    splash.loader = &loader;
    splash.gameRes = &gameRes;
    splash.startScene = settings.startScene;
}

}  // namespace wl
