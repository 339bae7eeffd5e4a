#pragma once
// PlayerRig: the player object as the player template builds it (tagged "MainCharacter", a
// character controller, the engine sound, PlayerCtrl with a walking model and four vehicle bodies)
// and, on request, the floating joystick on a full-screen touch area of an overlay canvas.

#include "core/EventsManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/Character.h"
#include "vehicles/Joystick.h"
#include "vehicles/PlayerCtrl.h"

#include <string>

namespace wl::test {

struct PlayerRig {
    PlayerCtrl* player = nullptr;
    Character* character = nullptr;

    static PlayerRig Build(World& world) {
        World::BuildScope build(world);
        GameObject& root = world.CreateObject("Player");
        root.tag = "MainCharacter";
        root.transform().SetPosition({0, Joystick::kPlayerHeight, 0});
        root.AddComponent<CharacterController>(
            CharacterControllerDef{.radius = 0.5f, .height = 2, .center = {0, 1, 0}});
        root.AddComponent<AudioSource>();
        PlayerRig rig;
        rig.player = &root.AddComponent<PlayerCtrl>();
        GameObject& model = world.CreateObject("Character", &root.transform());
        model.AddComponent<Animator>();
        rig.character = &model.AddComponent<Character>();
        rig.player->character = rig.character;
        rig.player->shredder = Body(world, root, "Shredder");
        rig.player->truck = Body(world, root, "ForkLift");
        rig.player->bigForkLift = Body(world, root, "BigForkLift");
        rig.player->superForkLift = Body(world, root, "SuperForkLift");
        return rig;
    }

    static GameObject* Body(World& world, GameObject& root, std::string name) {
        GameObject& body = world.CreateObject(std::move(name), &root.transform());
        body.SetActive(false);
        return &body;
    }

    const Animator& animator() const { return *character->animator; }
};

/// The joystick on a full-screen touch area; the base (200 x 200, centred pivot) sits in a group
/// that shows while a finger holds it.
inline Joystick& BuildJoystick(World& world) {
    World::BuildScope build(world);
    GameObject& canvasObject = world.CreateObject("GameUI");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    RectTransform& area = RectTransform::Create(world, "TouchArea", &RectTransform::Of(canvasObject));
    area.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    area.gameObject().AddComponent<Image>().color = {1, 1, 1, 0};
    Joystick& joystick = area.gameObject().AddComponent<Joystick>();
    RectTransform& container = RectTransform::Create(world, "ContainerJoystick", &area);
    container.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& base = RectTransform::Create(world, "Joystick", &container);
    base.Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {200, 200});
    RectTransform& knob = RectTransform::Create(world, "Pad", &base);
    knob.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    joystick.joystick = &base;
    joystick.pad = &knob;
    joystick.containerJoystick = &container.gameObject().AddComponent<CanvasGroup>();
    return joystick;
}

}  // namespace wl::test
