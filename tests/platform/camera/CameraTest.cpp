/*
 * Compares two routes from a world point to a pixel: the camera's own conversion functions and the
 * view-projection matrix used for drawing. They must agree, or labels and picking would drift from
 * the picture. Poses with pitch, yaw and roll exercise both routes, and further tests cover depth,
 * the field of view, the choice of main camera and shaking. The screen is fixed at 800 by 600, so
 * its centre is (400, 300).
 */
#include "platform/camera/Camera.h"

#include "platform/core/Rotations.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

class CameraTest : public test::WorldFixture {
protected:
    // An empty tag leaves the camera untagged, which matters to the test of Camera::main. Cameras
    // made in a loop stay in the world together, so tests work through the returned reference.
    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, std::string tag = {}) {
        Camera& camera = Spawn<Camera>("Camera");
        camera.gameObject().tag = std::move(tag);
        camera.transform().SetPosition(position);
        camera.transform().SetEulerAngles(euler);
        camera.SetScreenSize(800, 600);
        return camera;
    }

    /// Where the renderer's matrices put a world point, in the same pixels as WorldToScreenPoint.
    static glm::vec3 ThroughMatrices(const Camera& camera, glm::vec3 world, float* ndcDepth = nullptr) {
        const glm::vec4 clip = camera.viewProjectionMatrix() * glm::vec4(world, 1.0f);
        // The divide by w brings visible x and y into -1 to 1, which the return line maps to
        // pixels: 0 becomes 400 across and 300 up. The returned z is w, the distance along the
        // view direction, to match WorldToScreenPoint; the depth buffer's value goes out through
        // ndcDepth instead.
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        if (ndcDepth) *ndcDepth = ndc.z;
        return {(ndc.x * 0.5f + 0.5f) * camera.pixelWidth, (ndc.y * 0.5f + 0.5f) * camera.pixelHeight, clip.w};
    }
};

struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
};
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{3, 12, -9}, {45, 0, 0}},      // the lot camera's kind of view: above and behind, looking down
    {{-5, 2, 7}, {10, 135, 0}},
    {{1, 1, 1}, {-30, 270, 20}},
};

TEST_F(CameraTest, APointStraightAheadLandsInTheMiddleOfTheScreen) {
    for (const Pose& pose : kPoses) {
        Camera& camera = MakeCamera(pose.position, pose.euler);
        const glm::vec3 ahead = pose.position + camera.transform().forward() * 10.0f;
        const glm::vec3 screen = camera.WorldToScreenPoint(ahead);
        EXPECT_NEAR(screen.x, 400, 1e-2f);
        EXPECT_NEAR(screen.y, 300, 1e-2f);
        EXPECT_NEAR(screen.z, 10, 1e-4f);
        const glm::vec3 drawn = ThroughMatrices(camera, ahead);
        EXPECT_NEAR(drawn.x, 400, 1e-2f);
        EXPECT_NEAR(drawn.y, 300, 1e-2f);
    }
}

TEST_F(CameraTest, TheMatricesDrawEveryPointWhereWorldToScreenSaysWithRightAndUpTheRightWayRound) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Right of the view is +X and up is +Y on screen (pixel y grows upwards).
    const glm::vec3 right = ThroughMatrices(camera, {2, 0, 10});
    const glm::vec3 up = ThroughMatrices(camera, {0, 2, 10});
    EXPECT_GT(right.x, 400);
    EXPECT_NEAR(right.y, 300, 1e-3f);
    EXPECT_GT(up.y, 300);
    EXPECT_NEAR(up.x, 400, 1e-3f);
    for (const Pose& pose : kPoses) {
        Camera& posed = MakeCamera(pose.position, pose.euler);
        for (glm::vec3 offset : {glm::vec3(1, 2, 8), glm::vec3(-3, -1, 20), glm::vec3(0.5f, 4, 5)}) {
            // The offsets are in the camera's own space with positive z, so each point lies in
            // front of it whatever the pose.
            const glm::vec3 world = posed.transform().TransformPoint(offset);
            const glm::vec3 expected = posed.WorldToScreenPoint(world);
            const glm::vec3 drawn = ThroughMatrices(posed, world);
            EXPECT_NEAR(drawn.x, expected.x, 0.05f);
            EXPECT_NEAR(drawn.y, expected.y, 0.05f);
            EXPECT_NEAR(drawn.z, expected.z, 1e-3f);
        }
    }
}

TEST_F(CameraTest, DepthRunsFromMinusOneAtTheNearPlaneToOneAtTheFarPlane) {
    Camera& camera = MakeCamera({0, 5, 0}, {0, 90, 0});  // looking along +X
    float nearDepth = 0;
    float farDepth = 0;
    // The camera sits at x = 0 and looks along +X, so a point's x is its distance, and these two
    // points lie exactly on the clip planes.
    ThroughMatrices(camera, {camera.nearClipPlane, 5, 0}, &nearDepth);
    ThroughMatrices(camera, {camera.farClipPlane, 5, 0}, &farDepth);
    EXPECT_NEAR(nearDepth, -1.0f, 1e-4f);
    EXPECT_NEAR(farDepth, 1.0f, 1e-3f);
    // Behind the camera: a negative depth, so callers can tell it is not on screen.
    EXPECT_LT(camera.WorldToScreenPoint({-4, 5, 0}).z, 0);
    EXPECT_LT((camera.viewProjectionMatrix() * glm::vec4(-4, 5, 0, 1)).w, 0);
}

TEST_F(CameraTest, ScreenToWorldAtADepthUndoesWorldToScreen) {
    for (const Pose& pose : kPoses) {
        Camera& camera = MakeCamera(pose.position, pose.euler);
        // Two opposite screen corners and an inner pixel, each with its own depth in z.
        for (glm::vec3 screen : {glm::vec3(0, 0, 5), glm::vec3(800, 600, 12), glm::vec3(123, 456, 30)}) {
            const glm::vec3 world = camera.ScreenToWorldPoint(screen);
            const glm::vec3 back = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 0.02f);
            EXPECT_NEAR(back.y, screen.y, 0.02f);
            EXPECT_NEAR(back.z, screen.z, 1e-3f);
        }
        // The centre pixel's ray must run along the camera's forward axis.
        const CameraRay ray = camera.ScreenPointToRay({400, 300});
        EXPECT_NEAR(glm::dot(ray.direction, camera.transform().forward()), 1.0f, 1e-5f);
    }
}

TEST_F(CameraTest, TheScreenEdgesSpanTheVerticalFieldOfView) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.fieldOfView = 90;
    // At depth 10 a 90-degree view is 20 units tall and 20 * aspect wide.
    EXPECT_NEAR(camera.ScreenToWorldPoint({400, 600, 10}).y, 10, 1e-3f);
    EXPECT_NEAR(camera.ScreenToWorldPoint({800, 300, 10}).x, 10 * 800.0f / 600.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheCameraTaggedMainCameraElseTheFirstActiveOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), &first);
    Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    // The tagged camera won although it was made second; once inactive it is passed over and the
    // untagged one serves again.
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
}

TEST_F(CameraTest, AShakeMovesTheDrawnViewNotTheTransformAndDiesAway) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Taken before the shake, to prove at the end that the view returns exactly to where it was.
    const glm::mat4 calm = camera.viewMatrix();
    camera.Shake(0.5f, 0.3f);
    RunFrames(3);
    EXPECT_GT(glm::length(camera.shakeOffset()), 0.0f);
    // The bound is the diagonal of two axes each displaced by the full 0.5, about 0.707.
    EXPECT_LE(glm::length(camera.shakeOffset()), 0.5f * std::sqrt(2.0f));
    EXPECT_NE(camera.viewMatrix(), calm);
    EXPECT_EQ(camera.transform().position(), glm::vec3(0));
    // A weaker shake does not cut the stronger one short.
    camera.Shake(0.01f, 0.05f);
    // About 0.15 s after the first shake began. Had the weak one replaced it, all motion would
    // have ended at about 0.1 s; the strong one runs to 0.3 s.
    RunFor(0.1);
    EXPECT_GT(glm::length(camera.shakeOffset()), 0.0f);
    RunFor(0.3);
    EXPECT_EQ(camera.shakeOffset(), glm::vec3(0));
    EXPECT_EQ(camera.viewMatrix(), calm);
}

}  // namespace
}  // namespace wl
