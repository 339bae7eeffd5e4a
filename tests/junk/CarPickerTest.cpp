#include "junk/CarPicker.h"

#include "core/GameServices.h"

#include "JunkFixture.h"

#include "core/Res.h"
#include "junk/MachineIman.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/MeshRenderer.h"

#include <gmock/gmock.h>

namespace wl {
namespace {

using ::testing::ElementsAre;
using VehicleType = EventsManager::VehicleType;

class CarPickerTest : public test::JunkFixture {
protected:
    CarPickerTest() { Level(); }

    // Leaves out objects that are marked for destruction but still in the world's list, so a car
    // counts as gone as soon as it is destroyed.
    int Live(const std::string& name) const {
        int count = 0;
        for (const auto& object : World::Current().objects())
            count += object->name == name && !object->isBeingDestroyed();
        return count;
    }
};

// ---- the player's pick-up -------------------------------------------------------------------

TEST_F(CarPickerTest, TwoForkContactsInOneFrameTakeTheCarOnce) {
    // Here the contacts come from physics steps and not from a direct call to the handler, since
    // two contacts arriving in the same step are the point of the test.
    world().EmplaceModule<Physics>();
    player->currentVehicle = VehicleType::ForkLift;
    CarPicker& car = Spawn<CarPicker>("Car", [](CarPicker& c) {
        c.isWrecklot = true;
        c.colorID = 2;
        c.gameObject().tag = "Car";
        c.gameObject().AddComponent<RigidBody>(RigidBodyDef{.useGravity = false});
        c.gameObject().AddComponent<Collider>(ColliderDef{.size = {2, 1, 4}});
    });
    // Both tines of the fork, one kinematic body, driven into the car in a single step.
    GameObject& fork = world().CreateObject("Fork");
    fork.transform().SetPosition({0, 0, -10});
    fork.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
    for (float x : {-0.6f, 0.6f}) {
        GameObject& tine = world().CreateObject("Tine", &fork.transform());
        tine.tag = "Stacker";
        tine.transform().SetLocalPosition({x, 0, 0});
        tine.AddComponent<Collider>(ColliderDef{.size = {0.3f, 0.3f, 2}});
    }
    // With the fork still far away, these frames let the car enter the controller's count before
    // any contact.
    RunFrames(2);
    ASSERT_EQ(controller->cantVehicles, 1);

    fork.transform().SetPosition({0, 0, -1.5f});
    RunFrames(1);
    EXPECT_EQ(bus->picks.size(), 1u);
    EXPECT_TRUE(car.isStacked);
    RunFor(0.4);
    EXPECT_EQ(bus->picks.size(), 1u);
    // Two counters share a name: forkLift->cantVehicles is the load on the stack, while
    // controller->cantVehicles is the number of cars the level still counts.
    EXPECT_EQ(forkLift->cantVehicles, 1) << "one slot of the stack, not two";
    EXPECT_EQ(controller->GetPickedColor(2), 1) << "counted once";
    EXPECT_EQ(controller->cantVehicles, 1) << "it still counts while it rides on the fork";
    EXPECT_EQ(bus->junkDestroyed, 1);
    EXPECT_EQ(Live("Car"), 0);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(CarPickerTest, PickUpJoltsTheJoystickAndShrinksTheCarAway) {
    player->currentVehicle = VehicleType::ForkLift;
    CarPicker& car = LotCar(3, CarType::Sport);
    Collider& fork = Other("Stacker");
    Collision touch = Touch(fork);
    car.OnCollisionEnter(touch);

    EXPECT_THAT(bus->picks, ElementsAre(std::make_tuple(3, CarType::Sport, 0)));
    EXPECT_FLOAT_EQ(joystick->speedReduction, 1.5f);
    EXPECT_EQ(grabSounds, 1);
    EXPECT_EQ(lightPulses, 1);
    // The three waits end at 0.1, 0.25 and 0.4 s: during the shrink, just after it, and once the
    // object is gone. The flag and the removal are separate events, so each has its own check.
    RunFor(0.1);
    EXPECT_TRUE(Live("Car")) << "still shrinking";
    EXPECT_FALSE(car.isDestroying);
    RunFor(0.15);
    EXPECT_TRUE(car.isDestroying) << "the 0.2 s shrink is over";
    EXPECT_FALSE(car.junkCarsData.isPlaced);
    EXPECT_TRUE(Logged("Picked: Sport - Color: 3"));
    RunFor(0.15);
    EXPECT_EQ(Live("Car"), 0);
    // A picked car stays in this count after its object is gone, whereas a ground or fallen car
    // brings the count down to 0.
    EXPECT_EQ(controller->cantVehicles, 1);
    EXPECT_EQ(controller->totalVehicles, 1);
}

struct TakeCase {
    VehicleType vehicle;
    bool full;
    bool taken;
};

class CarPickerTakes : public CarPickerTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(CarPickerTakes, OnlyAForkliftWithRoomTakesTheCar) {
    const TakeCase& c = GetParam();
    player->currentVehicle = c.vehicle;
    forkLift->cantVehicles = c.full ? forkLift->maxVehicles : 0;
    test::StandIn& others = Spawn<test::StandIn>("BigForkLifts");
    others.full = c.full;
    GameServices::Of(world()).Stacker(VehicleType::BigForkLift).Set(others, others);
    GameServices::Of(world()).Stacker(VehicleType::SuperForkLift).Set(others, others);
    CarPicker& car = LotCar();
    Collider& fork = Other("Stacker");
    Collision touch = Touch(fork);
    car.OnCollisionEnter(touch);
    EXPECT_EQ(car.isStacked, c.taken);
    EXPECT_EQ(bus->picks.size(), c.taken ? 1u : 0u);
    // Long enough for a taken car to shrink and vanish, so one that is still there was really
    // refused.
    RunFor(0.5);
    EXPECT_EQ(Live("Car"), c.taken ? 0 : 1);
}

// Vehicles without a fork are tried with room only, so a refusal there comes from the vehicle and
// not from a full stack.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, CarPickerTakes,
    ::testing::Values(TakeCase{VehicleType::Walk, false, false}, TakeCase{VehicleType::ShredererTruck, false, false},
                      TakeCase{VehicleType::Bulldozer, false, false}, TakeCase{VehicleType::ForkLift, false, true},
                      TakeCase{VehicleType::ForkLift, true, false}, TakeCase{VehicleType::BigForkLift, false, true},
                      TakeCase{VehicleType::BigForkLift, true, false},
                      TakeCase{VehicleType::SuperForkLift, false, true},
                      TakeCase{VehicleType::SuperForkLift, true, false}),
    ([](const auto& test) {
        // The names must follow the order of VehicleType's values, because the value is the index.
        // The commas between them are also why the whole lambda stands in parentheses: the macro
        // would otherwise split its arguments there.
        constexpr const char* kVehicles[] = {"Walk", "ForkLift", "ShredererTruck", "BigForkLift", "Bulldozer", "SuperForkLift"};
        return std::string(kVehicles[static_cast<int>(test.param.vehicle)]) + (test.param.full ? "Full" : "WithRoom");
    }));

TEST_F(CarPickerTest, CarLeftByAFullForkliftIsTakenOnceThereIsRoom) {
    player->currentVehicle = VehicleType::ForkLift;
    forkLift->cantVehicles = forkLift->maxVehicles;
    CarPicker& car = LotCar();
    Collider& fork = Other("Stacker");
    Collision touch = Touch(fork);
    car.OnCollisionEnter(touch);
    RunFor(0.5);
    EXPECT_FALSE(car.isStacked);
    EXPECT_EQ(Live("Car"), 1);
    EXPECT_EQ(controller->cantVehicles, 1);

    // A refusal must leave no mark on the car: the very same contact has to succeed once the stack
    // is empty.
    forkLift->cantVehicles = 0;
    car.OnCollisionEnter(touch);
    EXPECT_TRUE(car.isStacked);
    EXPECT_EQ(bus->picks.size(), 1u);
}

TEST_F(CarPickerTest, WorkerForkTakesTheCarForItsOwnTruckWithoutTheJolt) {
    test::StandIn& workers = Spawn<test::StandIn>("Workers");
    workers.freeTruck = [](GameObject& other) -> std::optional<int> {
        if (other.name == "StackerWorker") return 2;
        return std::nullopt;  // a fork without a worker stacker, or a full worker
    };
    GameServices::Of(world()).workers.Set(workers, workers);
    CarPicker& car = LotCar(5, CarType::Van);
    GameObject& bare = world().CreateObject("Bare");
    bare.tag = "StackerWorker";
    Collider& bareFork = bare.AddComponent<Collider>(ColliderDef{.isTrigger = true});
    car.OnTriggerEnter(bareFork);
    EXPECT_FALSE(car.isStacked);

    car.OnTriggerEnter(Other("StackerWorker"));
    EXPECT_THAT(bus->picks, ElementsAre(std::make_tuple(5, CarType::Van, 2)));
    EXPECT_EQ(grabSounds + lightPulses, 0);
    EXPECT_FLOAT_EQ(joystick->speedReduction, 1.0f);
    RunFor(0.4);
    EXPECT_EQ(Live("Car"), 0);
    EXPECT_EQ(controller->cantVehicles, 1);
}

// ---- grinding, falling ----------------------------------------------------------------------

// The sound is not positional: a worker's pick far off screen would be a grab from nowhere.
TEST_F(CarPickerTest, AWorkersPickIsHeardOnlyWhereTheCameraSeesIt) {
    test::StandIn& workers = Spawn<test::StandIn>("Workers");
    // There is always a free truck, so the three cars differ only in where they stand.
    workers.freeTruck = [](GameObject&) -> std::optional<int> { return 1; };
    GameServices::Of(world()).workers.Set(workers, workers);
    GameObject& view = world().CreateObject("Camera");
    view.tag = "MainCamera";
    view.AddComponent<Camera>();
    // The camera looks down at 45 degrees towards +z. A car at (0, 0, -60) is 40 units further
    // back and 20 lower, which puts it about 14 units behind the camera's plane.
    view.transform().SetPosition({0, 20, -20});
    view.transform().LookAt({0, 0, 0});

    // The sound counter runs on from car to car, so staying at 1 means that the second and third
    // picks were silent.
    LotCar(1, CarType::Standard, {2, 0, 1}).OnTriggerEnter(Other("StackerWorker"));
    EXPECT_EQ(grabSounds, 1) << "in view";
    LotCar(1, CarType::Standard, {0, 0, -60}).OnTriggerEnter(Other("StackerWorker"));
    EXPECT_EQ(grabSounds, 1) << "behind the camera";
    LotCar(1, CarType::Standard, {400, 0, 10}).OnTriggerEnter(Other("StackerWorker"));
    EXPECT_EQ(grabSounds, 1) << "far off to the side";
    EXPECT_EQ(bus->picks.size(), 3u) << "each is taken all the same";
}

TEST_F(CarPickerTest, GrinderLifeIsKeptBetweenContacts) {
    test::StandIn& shredder = Spawn<test::StandIn>("Shredder");
    shredder.earnings = 4;
    GameServices::Of(world()).Subject(VehicleType::ShredererTruck).Set(shredder, shredder);
    CarPicker& car = LotCar(1);
    Collider& grinder = Other("Grind");
    Collision touch = Touch(grinder);
    const int cash = controller->cash;

    car.OnCollisionEnter(touch);
    RunFor(0.3);
    car.OnCollisionExit(touch);
    EXPECT_NEAR(car.life, 0.75f, 1e-3f);
    EXPECT_EQ(car.carStatusNumber, 1);
    // Each stage multiplies the kept scale by 0.8: 0.8 after the first, and 0.8 * 0.8 * 0.8 =
    // 0.512 by the time the car is dead.
    EXPECT_NEAR(car.iniScale.x, 0.8f, 1e-5f);
    RunFor(1.0);
    EXPECT_NEAR(car.life, 0.75f, 1e-3f) << "nothing drains without contact";
    EXPECT_FALSE(car.isDead);

    // The second contact goes on from the stage the first one reached: stage 2 within 0.25 s, dead
    // 0.1 s later.
    car.OnCollisionEnter(touch);
    RunFor(0.25);
    EXPECT_FALSE(car.isDead);
    EXPECT_EQ(car.carStatusNumber, 2);
    RunFor(0.1);
    EXPECT_TRUE(car.isDead);
    EXPECT_NEAR(car.iniScale.x, 0.512f, 1e-4f);
    // Four units at one per 0.1 s take about 0.4 s, so a second covers both the payment and the
    // removal.
    RunFor(1.0);
    EXPECT_EQ(Live("Car"), 0);
    EXPECT_EQ(controller->cash, cash + 4) << "the shredder's earnings, one unit every 0.1 s";
    EXPECT_EQ(controller->GetPickedColor(1), 1);
    EXPECT_EQ(controller->cantVehicles, 0);
}

TEST_F(CarPickerTest, CarFallingOffTheMapCountsAsPickedAndPaysNothing) {
    CarPicker& car = LotCar(6);
    const int cash = controller->cash;
    // -5.9 and -6.1 lie on either side of the height at which a car counts as fallen.
    car.transform().SetPosition({0, -5.9f, 0});
    RunFrames(2);
    EXPECT_FALSE(car.isDestroying);
    car.transform().SetPosition({0, -6.1f, 0});
    RunFor(1.0);
    EXPECT_EQ(Live("Car"), 0);
    // The colour is tallied as picked although the bus gets no pick, so a fall fills no truck and
    // still counts towards the colour.
    EXPECT_EQ(controller->GetPickedColor(6), 1);
    EXPECT_EQ(controller->cantVehicles, 0);
    EXPECT_EQ(controller->totalVehicles, 1);
    EXPECT_EQ(controller->cash, cash);
    EXPECT_EQ(bus->junkDestroyed, 1);
    EXPECT_TRUE(bus->picks.empty());
}

// ---- looks ----------------------------------------------------------------------------------

TEST_F(CarPickerTest, StandardCarIsPaintedAndOtherTypesWearAModelOfTheirList) {
    // The templates build nothing, because the model is recognised by its name alone.
    world().templates().Register("Vehicles/Van_Blue", [](GameObject&) {});
    world().templates().Register("Vehicles/Van_Purple", [](GameObject&) {});
    Spawn<Res>("Res");
    CarPicker& car = Spawn<CarPicker>("Display", [](CarPicker& c) {
        GameObject& body = c.world().CreateObject("Body", &c.transform());
        c.carStatus.emplace_back(body);
        c.carMeshRender.emplace_back(body.AddComponent<MeshRenderer>());
        c.vehicleColors = {Material{.color = {1, 0, 0, 1}}, Material{.color = {0, 0, 1, 1}}};
    });
    RunFrames(1);
    car.SetVehicle(1, CarType::Standard);
    // A standard car keeps its own body and changes only the material. Another type hides that
    // body and hangs a model under the car instead.
    EXPECT_TRUE(car.carStatus[0]->activeSelf());
    EXPECT_EQ(car.carMeshRender[0]->material.color, glm::vec4(0, 0, 1, 1));
    EXPECT_FALSE(car.carInstantiated);

    car.SetVehicle(1, CarType::Van);
    EXPECT_FALSE(car.carStatus[0]->activeSelf());
    ASSERT_TRUE(car.carInstantiated);
    const Transform& model = car.carInstantiated->transform();
    // The same colour number leads to different looks: 1 is the blue paint in this test's
    // vehicleColors but the purple model in the van's list.
    EXPECT_EQ(car.carInstantiated->name, "Van_Purple");
    EXPECT_EQ(model.parent(), &car.transform());
    EXPECT_NEAR(model.localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(model.localScale(), glm::vec3(1.5f));

    // The next call points carInstantiated at a new model, so the old one is held apart to see
    // that it was marked for destruction.
    GameObject* first = car.carInstantiated.Get();
    car.SetVehicle(0, CarType::Van);
    EXPECT_TRUE(first->isBeingDestroyed()) << "the previous model goes";
    EXPECT_EQ(car.carInstantiated->name, "Van_Blue");
}

TEST_F(CarPickerTest, RandomFlagsDrawColourTypeAndHeadingAtCreation) {
    // Random draws can only be checked by range, so forty cars are made: four colours allow 0 to
    // 3, and the types run from 0 to 6. The scale of 2 comes from the setup callback, and iniScale
    // must have picked it up.
    for (int i = 0; i < 40; ++i) {
        CarPicker& car = Spawn<CarPicker>("Random", [](CarPicker& c) {
            c.vehicleColors.resize(4);
            c.randomColor = c.randomCarType = c.randomRotation = true;
            c.transform().SetLocalScale({2, 2, 2});
        });
        EXPECT_GE(car.colorID, 0);
        EXPECT_LT(car.colorID, 4);
        EXPECT_GE(static_cast<int>(car.carType), 0);
        EXPECT_LT(static_cast<int>(car.carType), 7);
        EXPECT_EQ(car.iniScale, glm::vec3(2));
    }
}

// ---- the machines' steps --------------------------------------------------------------------

struct StepCase {
    const char* name;
    // A member pointer lets one test body run all three machines' steps.
    bool (CarPicker::*step)(float);
    int bonus;
};

class CarPickerSteps : public CarPickerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CarPickerSteps, MachineStepPassesThreeStagesAndPaysTheBonusOnce) {
    const StepCase& c = GetParam();
    test::StandIn& smasher = Spawn<test::StandIn>("Smasher");
    // The bonuses differ, 3 here, 5 for the destroyer and 2 expected for Crushing, so the cash at
    // the end shows which machine was asked.
    smasher.bonusEarnings = 3;
    GameServices::Of(world()).Subject(EventsManager::TriggerMachineType::Smasher).Set(smasher, smasher);
    test::StandIn& destroyer = Spawn<test::StandIn>("Destroyer");
    destroyer.bonusEarnings = 5;
    GameServices::Of(world()).Subject(EventsManager::TriggerMachineType::Destroyer).Set(destroyer, destroyer);
    Spawn<MachineIman>("Magnet");
    int shakingEffects = 0;
    // All three templates ask for a camera shake, so finding a single shaking effect at the end is
    // the car's doing and not the templates'.
    for (const char* fx : {"FX/Low", "FX/Mid", "FX/Heavy"}) {
        world().templates().Register(
            fx, [](GameObject& root) { root.AddComponent<ParticleEffect>(ParticleEffectDef{.shakeCamera = true}); });
    }
    CarPicker& car = Spawn<CarPicker>("Display", [](CarPicker& d) {
        d.fxExplosionLow = "FX/Low";
        d.fxExplosionMid = "FX/Mid";
        d.fxExplosionHeavy = "FX/Heavy";
        d.colorID = 4;
        d.transform().SetPosition({0, 2.2f, 0});
        d.transform().SetLocalScale({2, 2, 2});
    });
    RunFrames(1);
    const int cash = controller->cash;

    int finished = 0;
    std::vector<int> stages;
    // The step is called by hand with 0.01 s and no frame runs in between. The limit of 2000
    // calls, 20 s of machine time, ends the loop if the car never finishes.
    for (int frame = 0; frame < 2000 && !car.isDestroying; ++frame) {
        // Adds up the true results, so an end reported twice would give 2.
        finished += (car.*c.step)(0.01f);
        // A stage is noted only when it differs from the last one, so a skipped stage or a step
        // back would break the sequence 0, 1, 2, 3. The empty check has to come first, as back()
        // needs an element.
        if (stages.empty() || stages.back() != car.carStatusNumber) stages.push_back(car.carStatusNumber);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(stages, ElementsAre(0, 1, 2, 3));
    EXPECT_FALSE((car.*c.step)(0.01f)) << "a finished car reports nothing more";
    for (const auto& object : world().objects()) {
        if (const ParticleEffect* fx = object->GetComponent<ParticleEffect>(); fx && fx->def.shakeCamera)
            ++shakingEffects;
    }
    EXPECT_EQ(shakingEffects, 1) << "only the first stage shakes the camera";
    // The machines feed the destroyed tally, where forks, the grinder and falls feed the picked
    // one.
    EXPECT_EQ(controller->GetDestroyedColor(4), 1);
    RunFor(1.0);
    EXPECT_EQ(controller->cash, cash + c.bonus) << c.name;
    EXPECT_EQ(Live("Display"), 0);
}

INSTANTIATE_TEST_SUITE_P(Machines, CarPickerSteps,
                         ::testing::Values(StepCase{"Crushing", &CarPicker::Crushing, 2},
                                           StepCase{"Smashing", &CarPicker::Smashing, 3},
                                           StepCase{"Destroying", &CarPicker::Destroying, 5}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wl
