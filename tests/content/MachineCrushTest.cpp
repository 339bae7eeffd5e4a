// Every machine of the game, as its scene builds it, finishes a delivered car with the crush
// sound and a burst of debris; the sound only while the camera sees the machine.

#include "bonus/BonusMachineDestroyer.h"
#include "bonus/BonusMachineSmasher.h"
#include "content/Content.h"
#include "junk/MachineDestroyer.h"
#include "junk/MachineIman.h"
#include "junk/MachineSmasher.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/audio/Audio.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/services/SimulatedHaptics.h"
#include "support/ServiceFakes.h"
#include "support/WorldFixture.h"

#include <string>

namespace wl {
namespace {

// What an unloading vehicle does for one car, for any of the machines.
template <typename Machine>
Component* Deliver(World& world) {
    Machine* machine = world.FindObjectOfType<Machine>();
    if (!machine) return nullptr;
    machine->IncCantVehicles();
    machine->vehicleColors.push_back(2);
    machine->vehicleTypes.push_back(CarType::Standard);
    return machine;
}

struct CrushCase {
    const char* name;
    const char* scene;
    Component* (*deliver)(World&);
};

class MachineCrush : public test::WorldFixture, public ::testing::WithParamInterface<CrushCase> {
protected:
    void SetUp() override {
        AddSceneModules();
        RegisterContent(world(), ContentSettings{.startScene = GetParam().scene, .skipSplashWaits = true});
        world().LoadScene("Boot");
        RunFrames(3);
        ASSERT_EQ(world().sceneName(), GetParam().scene);
        log_ = &Spawn<test::SoundLog>("SoundLog");
        log_->onPlay = [this](SoundEffect effect) { crushes_ += effect == SoundEffect::Crush; };
    }
    // The scene's cameras give way to one that looks at `target` from above, or away from it.
    void LookAt(glm::vec3 target, bool seen) {
        for (Camera* camera : world().FindObjectsOfType<Camera>()) camera->gameObject().SetActive(false);
        GameObject& view = world().CreateObject("TestCamera");
        view.tag = "MainCamera";
        view.AddComponent<Camera>();
        view.transform().SetPosition(target + glm::vec3(0, 25, -20));
        view.transform().LookAt(seen ? target : target + glm::vec3(0, 60, -200));
    }
    // Delivers one car and plays until it is finished (the debris is out by then, its particles flying).
    int DebrisAfterOneCar() {
        Component* machine = GetParam().deliver(world());
        EXPECT_NE(machine, nullptr) << "no such machine in " << GetParam().scene;
        if (!machine) return 0;
        int debris = 0;
        for (int frame = 0; frame < 60 * 30 && debris == 0; ++frame) {
            RunFrames(1);
            for (const auto& object : world().objects()) debris += object->name.find("CrushDebris") != std::string::npos;
        }
        return debris;
    }
    test::SoundLog* log_ = nullptr;
    int crushes_ = 0;
};

TEST_P(MachineCrush, AFinishedCarThrowsUpDebrisWithTheCrushSoundWhereTheCameraSeesIt) {
    // A first car with the machine in view, then one with the camera turned away.
    const auto machinePosition = [this] {
        for (const auto& object : world().objects()) {
            if (object->name == GetParam().name) return object->transform().position();
        }
        ADD_FAILURE() << "no object named " << GetParam().name;
        return glm::vec3(0);
    }();
    LookAt(machinePosition, true);
    EXPECT_EQ(DebrisAfterOneCar(), 1);
    EXPECT_EQ(crushes_, 1);
    RunFor(3);  // the machine opens again, the debris settles and goes
    LookAt(machinePosition, false);
    EXPECT_EQ(DebrisAfterOneCar(), 1) << "the debris flies whoever watches";
    EXPECT_EQ(crushes_, 1) << "no crush sound from off screen";
}

INSTANTIATE_TEST_SUITE_P(
    EveryMachine, MachineCrush,
    ::testing::Values(CrushCase{"MachineIman", "Level01", &Deliver<MachineIman>},
                      CrushCase{"MachineSmasher", "Level01", &Deliver<MachineSmasher>},
                      CrushCase{"MachineDestroyer", "Level01", &Deliver<MachineDestroyer>},
                      CrushCase{"BonusMachineSmasher", "BonusFastStack", &Deliver<BonusMachineSmasher>},
                      CrushCase{"BonusMachineDestroyer", "BonusFastStack", &Deliver<BonusMachineDestroyer>}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wl
