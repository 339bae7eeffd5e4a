/*
 * Drives a main camera with a CameraBrain through whole frames and checks where it ends up. A test
 * changes a virtual camera's priority, active state or target, and the next frame lets the brain
 * choose the live one, blend towards it and write position, rotation and field of view to the
 * Camera. FaceCamera labels take their orientation from that same Camera, so their tests turn the
 * camera or the label's parents and look again. Changes show once a frame has run, which is why
 * the checks follow RunFrames or RunFor.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/FaceCamera.h"
#include "platform/core/Rotations.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace wl {
namespace {

class CameraBrainTest : public test::WorldFixture {
protected:
    // The target stays at the origin unless a test moves it, so a settled camera's expected
    // position is simply its follow offset.
    CameraBrainTest() {
        camera = &Spawn<Camera>("Main Camera");
        camera->gameObject().tag = "MainCamera";
        brain = &camera->gameObject().AddComponent<CameraBrain>();
        target = &world().CreateObject("Player");
    }

    // The fields are set in the callback handed to Spawn, so the camera has its target and
    // priority before its first frame. Follow and aim share one target; a test that wants them
    // apart changes lookAt afterwards.
    VirtualCamera& MakeVirtual(std::string name, int priority, glm::vec3 offset, float fov = 60) {
        return Spawn<VirtualCamera>(std::move(name), [&](VirtualCamera& v) {
            v.follow = target;
            v.lookAt = target;
            v.followOffset = offset;
            v.priority = priority;
            v.fieldOfView = fov;
        });
    }

    glm::vec3 cameraPosition() const { return camera->transform().position(); }

    // These point at objects that live in the world, so a test that calls ResetWorld has to set
    // all three again before using them.
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    GameObject* target = nullptr;
};

TEST_F(CameraBrainTest, TheHighestPriorityCameraIsLiveFromTheFirstFrameWithoutABlend) {
    MakeVirtual("Low", 0, {0, 5, -5});
    VirtualCamera& high = MakeVirtual("High", 11, {0, 10, -10}, 50);
    RunFrames(1);
    EXPECT_EQ(brain->liveCamera(), &high);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(cameraPosition(), glm::vec3(0, 10, -10));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    // It looks at its target.
    EXPECT_NEAR(glm::dot(camera->transform().forward(), glm::normalize(glm::vec3(0, -10, 10))), 1.0f, 1e-5f);
}

TEST_F(CameraBrainTest, ACameraFollowsAndAimsTheSameWhereverItHangsAndWhatHangsFromIt) {
    // Top level and alone, with a child of its own, under a moved and turned parent, and aimed
    // at what it follows or at something else: each must end at the target plus its offset,
    // looking at its aim.
    struct Case {
        const char* name;
        bool child;
        bool parent;
        bool otherAim;
    };
    const Case cases[] = {
        {"alone", false, false, false},
        {"with a child", true, false, false},
        {"under a parent", false, true, false},
        {"aimed elsewhere", false, false, true},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps the previous case's cameras from competing for
        // priority; the fixture's setup is repeated because its objects went with the old world.
        ResetWorld({});
        camera = &Spawn<Camera>("Main Camera");
        camera->gameObject().tag = "MainCamera";
        brain = &camera->gameObject().AddComponent<CameraBrain>();
        target = &world().CreateObject("Player");
        GameObject& aim = world().CreateObject("Aim");
        aim.transform().SetPosition({-6, 0, 9});
        VirtualCamera& view = MakeVirtual("View", 11, {2, 8, -6});
        // With damping the view reaches its place over several frames, so an error in how a
        // parent's placement is taken into account has time to build up.
        view.followDamping = 0.25f;
        if (c.otherAim) view.lookAt = &aim;
        if (c.child) world().CreateObject("Rig", &view.transform());
        if (c.parent) {
            GameObject& holder = world().CreateObject("Holder");
            holder.transform().SetPosition({3, -1, 4});
            holder.transform().SetEulerAngles({0, 70, 10});
            // Passing true keeps the world placement, so only the local values change here. The
            // view must then keep following in world space under a parent that is turned and away
            // from the origin.
            view.transform().SetParent(&holder.transform(), true);
        }
        for (int frame = 0; frame < 240; ++frame) {
            // Moves 0.05 a frame up to 5.95 at frame 119, then rests at 6 for the other 120 frames
            // so the damping can settle before the checks.
            target->transform().SetPosition({frame < 120 ? frame * 0.05f : 6.0f, 0, 1});
            RunFrames(1);
        }
        // Works out to (6, 0, 1) + (2, 8, -6) = (8, 8, -5) in every case; neither the child, the
        // parent nor the aim may shift it.
        const glm::vec3 expected = glm::vec3(6, 0, 1) + view.followOffset;
        EXPECT_LT(glm::length(view.transform().position() - expected), 1e-3f) << c.name;
        const glm::vec3 aimAt = c.otherAim ? aim.transform().position() : target->transform().position();
        EXPECT_NEAR(glm::dot(view.transform().forward(), glm::normalize(aimAt - view.transform().position())), 1.0f, 1e-5f)
            << c.name;
        EXPECT_LT(glm::length(cameraPosition() - view.transform().position()), 1e-4f) << c.name;
    }
}

TEST_F(CameraBrainTest, RaisingAPriorityBlendsToThatCameraWithAnEaseInOutOverHalfASecond) {
    MakeVirtual("Lot", 11, {0, 10, -10}, 60);
    VirtualCamera& upgrade = MakeVirtual("Upgrade", 0, {0, 10, 10}, 40);
    // Lot has to be live before the priority changes, because the first camera to go live does so
    // without a blend.
    RunFrames(2);
    upgrade.priority = 12;

    // Progress along the way from z = -10 to z = 10, sampled over the blend.
    std::vector<float> progress;
    for (int frame = 0; frame < 36; ++frame) {
        RunFrames(1);
        // Maps z = -10 to 0, z = 0 to 0.5 and z = 10 to 1. The 36 samples run past the end of the
        // blend, so its arrival is recorded too.
        progress.push_back((cameraPosition().z + 10) / 20);
    }
    EXPECT_EQ(brain->liveCamera(), &upgrade);
    // Equal neighbours pass, which the flat stretch after arrival needs; a step backwards or an
    // overshoot that returns would fail.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Ease in: after a quarter of the time well under a quarter of the way; half way at half time.
    EXPECT_LT(progress[7], 0.2f);
    // Index 14 is the fifteenth frame after the change, about the middle of a blend of some thirty
    // frames.
    EXPECT_NEAR(progress[14], 0.5f, 0.06f);
    EXPECT_GT(progress[22], 0.8f);
    EXPECT_NEAR(progress[30], 1.0f, 1e-4f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
}

TEST_F(CameraBrainTest, ALowerPriorityCameraNeverTakesOver) {
    VirtualCamera& live = MakeVirtual("Lot", 11, {0, 10, -10});
    VirtualCamera& other = MakeVirtual("Far", 0, {0, 20, -20});
    RunFrames(2);
    other.priority = 5;
    // Runs longer than the half-second blend, so a takeover would have moved the camera well away
    // by the time of the check.
    RunFor(1);
    EXPECT_EQ(brain->liveCamera(), &live);
    EXPECT_EQ(cameraPosition(), glm::vec3(0, 10, -10));
}

TEST_F(CameraBrainTest, AmongEqualPrioritiesTheOneSetLastIsLive) {
    VirtualCamera& a = MakeVirtual("A", 0, {0, 10, -10});
    VirtualCamera& b = MakeVirtual("B", 0, {0, 20, -20});
    RunFrames(1);
    a.priority = 11;
    // This frame makes A live on its own, so the tie at 11 below shows that a camera raised later
    // displaces one already live.
    RunFrames(1);
    EXPECT_EQ(brain->liveCamera(), &a);
    b.priority = 11;
    RunFrames(1);
    EXPECT_EQ(brain->liveCamera(), &b);
}

TEST_F(CameraBrainTest, WhenTheLiveCameraGoesTheNextHighestBlendsIn) {
    VirtualCamera& live = MakeVirtual("Vehicle", 11, {0, 10, -10});
    VirtualCamera& fallback = MakeVirtual("Lot", 3, {0, 30, -30});
    RunFrames(2);
    live.gameObject().SetActive(false);
    RunFrames(1);
    // The incoming camera counts as live from the first frame of the blend, while the picture is
    // still on its way to it.
    EXPECT_EQ(brain->liveCamera(), &fallback);
    EXPECT_TRUE(brain->isBlending());
    // Outlasts the half-second blend, so the position can be compared exactly.
    RunFor(0.6);
    EXPECT_EQ(cameraPosition(), glm::vec3(0, 30, -30));
}

TEST_F(CameraBrainTest, TheViewKeepsFollowingAMovingTargetDuringAndAfterABlend) {
    MakeVirtual("Lot", 11, {0, 10, -10});
    VirtualCamera& near = MakeVirtual("Near", 0, {0, 4, -6});
    RunFrames(1);
    near.priority = 12;
    for (int frame = 0; frame < 60; ++frame) {
        // Sixty steps of 0.1 bring the target to x = 6. The blend covers roughly the first half of
        // them, so a blend towards a position fixed at its start would fall behind.
        target->transform().Translate({0.1f, 0, 0});
        RunFrames(1);
    }
    EXPECT_NEAR(cameraPosition().x, 6.0f, 1e-3f);
    EXPECT_NEAR(cameraPosition().y, 4.0f, 1e-3f);
}

TEST_F(CameraBrainTest, ADampedCameraTrailsItsTargetAndThenCatchesUp) {
    VirtualCamera& lot = MakeVirtual("Lot", 11, {0, 10, -10});
    lot.followDamping = 0.5f;
    RunFrames(1);
    target->transform().SetPosition({10, 0, 0});
    RunFrames(6);
    const float early = cameraPosition().x;
    // Six frames after a jump of 10 the camera must have left the start but not arrived: the lower
    // bound rules out standing still, the upper one an undamped jump.
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(early, 9.0f);
    RunFor(2.0);
    EXPECT_NEAR(cameraPosition().x, 10.0f, 0.01f);
    // A jump of the target (a teleport) can be followed at once.
    target->transform().SetPosition({-50, 0, 0});
    // Called after the target has moved, it drops the lag for the next follow: one frame later the
    // camera is at -50, where damping alone would leave it trailing from 10.
    lot.Snap();
    RunFrames(1);
    EXPECT_NEAR(cameraPosition().x, -50.0f, 1e-4f);
}

TEST_F(CameraBrainTest, ABillboardTakesTheMainCamerasOrientation) {
    MakeVirtual("Lot", 11, {3, 10, -10});
    FaceCamera& label = Spawn<FaceCamera>("Label");
    label.transform().SetPosition({5, 1, 5});
    RunFrames(2);
    EXPECT_NEAR(glm::dot(label.transform().forward(), camera->transform().forward()), 1.0f, 1e-5f);
    // Forward alone would leave the roll about the view axis free, so up is compared as well.
    EXPECT_NEAR(glm::dot(label.transform().up(), camera->transform().up()), 1.0f, 1e-5f);
}

TEST_F(CameraBrainTest, ABillboardTurnsAgainWhenItsParentItselfOrTheCameraTurns) {
    MakeVirtual("Lot", 11, {3, 10, -10});
    GameObject& base = world().CreateObject("Base");
    GameObject& holder = world().CreateObject("Holder", &base.transform());
    FaceCamera& label = Spawn<FaceCamera>("Label");
    label.transform().SetParent(&holder.transform(), false);
    auto expectFacing = [&](const char* after) {
        EXPECT_NEAR(glm::dot(label.transform().forward(), camera->transform().forward()), 1.0f, 1e-5f) << after;
        EXPECT_NEAR(glm::dot(label.transform().up(), camera->transform().up()), 1.0f, 1e-5f) << after;
    };
    RunFrames(2);
    expectFacing("settling");
    holder.transform().SetEulerAngles({0, 90, 30});
    RunFrames(1);
    expectFacing("the parent turned");
    // Overwrites the label's own answer while its parent and the camera stay put, so it must
    // notice a change to itself.
    label.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    RunFrames(1);
    expectFacing("it was turned");
    base.transform().SetEulerAngles({20, -45, 0});
    RunFrames(1);
    expectFacing("an ancestor above its parent turned");
    GameObject& other = world().CreateObject("Other");
    other.transform().SetEulerAngles({0, -120, 10});
    // Lets the new parent's turn settle in a frame of its own, so that the move under it is the
    // only news in the next one.
    RunFrames(1);
    label.transform().SetParent(&other.transform(), false);
    RunFrames(1);
    expectFacing("it was moved under another parent");
    MakeVirtual("Close", 20, {-4, 3, 2});
    // Long enough for the blend to Close to finish, so the camera now rests at another
    // orientation.
    RunFrames(180);
    expectFacing("the camera turned");
}

TEST_F(CameraBrainTest, BillboardsUnderManyParentTurnsHoldTheBitsSetRotationWouldGiveThemAsTheCameraTurns) {
    // More distinct parent turns than the camera keeps answers for, some repeated, and two that
    // differ only in the sign of a zero: each billboard must hold what SetRotation(facing) writes
    // under its parent, checked on a plain object beside it.
    MakeVirtual("Lot", 11, {3, 10, -10});
    // The first two entries are equal under ==, since 0.0 == -0.0, yet their bits differ; an
    // answer shared between them could fail the bitwise check below.
    const std::vector<glm::quat> turns = {
        glm::quat(1, 0, 0, 0),      glm::quat(1, -0.0f, 0, 0), Euler({0, 90, 0}),  Euler({0, -90, 0}),
        Euler({30, 0, 0}),          Euler({0, 90, 0}),         Euler({0, 0, 45}),  Euler({0, 180, 0}),
        glm::quat(1, 0, 0, -0.0f),  Euler({30, 0, 0}),         Euler({10, 20, 30}), glm::quat(1, 0, 0, 0),
    };
    // A billboard and a plain sibling under the same parent, so both turn the same world rotation
    // into local values.
    struct Board {
        Transform* label;
        Transform* beside;
    };
    std::vector<Board> boards;
    for (const glm::quat& turn : turns) {
        GameObject& parent = world().CreateObject("Holder");
        parent.transform().SetLocalRotation(turn);
        FaceCamera& label = Spawn<FaceCamera>("Label");
        label.transform().SetParent(&parent.transform(), false);
        boards.push_back({&label.transform(), &world().CreateObject("Beside", &parent.transform()).transform()});
    }
    auto expectAsSetRotation = [&](const char* after) {
        const glm::quat facing = camera->FacingRotation();
        for (size_t i = 0; i < boards.size(); ++i) {
            boards[i].beside->SetRotation(facing);
            const glm::quat held = boards[i].label->localRotation();
            const glm::quat wanted = boards[i].beside->localRotation();
            // Compares bytes, because == would accept -0.0 for 0.0 and a tolerance would hide
            // small rounding differences.
            EXPECT_EQ(std::memcmp(&held, &wanted, sizeof(glm::quat)), 0) << after << ", billboard " << i;
        }
    };
    RunFrames(2);
    expectAsSetRotation("settling");
    MakeVirtual("Close", 20, {-4, 3, 2});
    // Checks after each of the first three frames of the blend, while the facing is still changing
    // from frame to frame.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames(1);
        expectAsSetRotation("while the camera turns");
    }
}

}  // namespace
}  // namespace wl
