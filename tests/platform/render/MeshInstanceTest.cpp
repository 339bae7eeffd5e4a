/*
 * Checks the matrices, tint and flag that a MeshInstance packs for drawing one mesh. Each pose is
 * turned into a model matrix, an instance is built from it, and its results are compared with the
 * same transforms done step by step. The poses run from none at all to strongly uneven scales,
 * since those are where normals go wrong.
 */
#include "platform/render/MeshInstance.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace wl {
namespace {

struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
};

// The product applies right to left: scale in the mesh's own axes, then rotation, then the move.
// Another order would shear the mesh or scale its position.
glm::mat4 Model(const Pose& pose) {
    const glm::quat rotation(glm::radians(pose.eulerDegrees));
    return glm::translate(glm::mat4(1), pose.position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), pose.scale);
}

const Pose kPoses[] = {
    {"unmoved", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {"turned and moved", {12, 0.5f, -40}, {0, 73, 0}, {1, 1, 1}},
    {"squashed on a tilt", {-3, 2, 5}, {25, -110, 40}, {2.5f, 0.4f, 1.2f}},
    {"flattened wreck", {100, 0, 100}, {0, 10, 5}, {1.1f, 0.05f, 3}},
};

TEST(MeshInstanceTest, PlacesVerticesAsTheModelThenTheViewWould) {
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 14, -12), glm::vec3(0), glm::vec3(0, 1, 0));
    const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), 0.5625f, 0.3f, 1000.0f) * view;
    const glm::mat4 lightViewProjection = glm::ortho(-30.0f, 30.0f, -30.0f, 30.0f, 0.1f, 240.0f) *
                                          glm::lookAt(glm::vec3(20, 60, 10), glm::vec3(0), glm::vec3(0, 1, 0));
    for (const Pose& pose : kPoses) {
        const glm::mat4 model = Model(pose);
        const MeshInstance instance(model, viewProjection, lightViewProjection, glm::vec4(1), false);
        // The origin shows the translation alone; the second point also brings in rotation and
        // scale. Both have w = 1, so they are moved as points.
        for (const glm::vec4 vertex : {glm::vec4(0, 0, 0, 1), glm::vec4(0.8f, -0.3f, 2.1f, 1)}) {
            const glm::vec4 world = model * vertex;
            const glm::vec4 clip = instance.clip * vertex, expectedClip = viewProjection * world;
            const glm::vec4 light = instance.light * vertex, expectedLight = lightViewProjection * world;
            for (int i = 0; i < 4; ++i) {
                // The tolerance grows with the value, as float error does: an expected 100 may be
                // off by about 0.1, an expected 0 by 0.001. The light's matrix is held to a tenth
                // of that.
                EXPECT_NEAR(clip[i], expectedClip[i], 1e-3f * (1 + std::abs(expectedClip[i]))) << pose.name;
                EXPECT_NEAR(light[i], expectedLight[i], 1e-4f * (1 + std::abs(expectedLight[i]))) << pose.name;
            }
        }
    }
}

TEST(MeshInstanceTest, NormalsStayPerpendicularToTheirSurfaceUnderAnyScale) {
    // A surface's tangents go through the model's matrix; its normal must still be at right
    // angles to them afterwards, which a plain rotation-and-scale of the normal is not.
    const glm::vec3 normals[] = {{0, 1, 0}, glm::normalize(glm::vec3(1, 1, 0)), glm::normalize(glm::vec3(0.3f, -0.5f, 0.8f))};
    for (const Pose& pose : kPoses) {
        const glm::mat4 model = Model(pose);
        const MeshInstance instance(model, glm::mat4(1), glm::mat4(1), glm::vec4(1), false);
        // The normal matrix is stored as three four-part columns. Only xyz belong to it; the w of
        // the first carries the unlit flag.
        const glm::mat3 normalMatrix(glm::vec3(instance.normal[0]), glm::vec3(instance.normal[1]),
                                     glm::vec3(instance.normal[2]));
        for (const glm::vec3& n : normals) {
            // The helper axis must not be parallel to the normal, or the cross product would be
            // zero and could not be normalized. For the normal (0, 1, 0) the x axis is taken
            // instead of y.
            const glm::vec3 across = glm::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            // Two tangents at right angles to each other span the surface, so a normal
            // perpendicular to both is perpendicular to all of it.
            const glm::vec3 tangents[] = {glm::normalize(glm::cross(n, across)), glm::normalize(glm::cross(n, glm::cross(n, across)))};
            const glm::vec3 placed = glm::normalize(normalMatrix * n);
            for (const glm::vec3& t : tangents) {
                EXPECT_NEAR(glm::dot(placed, glm::normalize(glm::mat3(model) * t)), 0.0f, 1e-4f) << pose.name;
            }
            // A normal turned inside out would pass the right-angle check as well, so its side is
            // tested separately.
            EXPECT_GT(glm::dot(placed, glm::mat3(model) * n), 0.0f) << pose.name << ": still facing out";
        }
    }
}

TEST(MeshInstanceTest, CarriesTheTintAndTheUnlitFlag) {
    const glm::vec4 tint(0.2f, 0.4f, 0.6f, 0.8f);
    for (bool unlit : {false, true}) {
        const MeshInstance instance(Model(kPoses[2]), glm::mat4(1), glm::mat4(1), tint, unlit);
        EXPECT_EQ(instance.tint, tint);
        EXPECT_EQ(instance.normal[0].w, unlit ? 1.0f : 0.0f);
        // The other two w values stay zero whichever way the flag is set.
        EXPECT_EQ(instance.normal[1].w, 0.0f);
        EXPECT_EQ(instance.normal[2].w, 0.0f);
    }
}

}  // namespace
}  // namespace wl
