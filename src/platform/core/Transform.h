#pragma once
// Transform: where a game object is. Local position, rotation and scale relative to its parent,
// with world values computed through the parent chain. Children keep their order.
//
// World values are cached: a change marks the transform and its subtree stale, and the next read
// recomputes from the nearest fresh ancestor down. worldVersion() changes whenever the world
// placement was recomputed after a change, so a system that mirrors transforms (physics) can skip
// the ones that did not move without reading them.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace wl {

class GameObject;

/// What a system mirroring transforms (physics) keeps of one transform it watches: the transform
/// appends it to `moved` when its world placement may have changed since it was last read, so
/// the watcher reaches its own record of the transform without looking it up.
struct TransformWatch {
    std::vector<TransformWatch*>* moved = nullptr;
};

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // A top-level transform's world values are its local ones: read in line, without a call.
    glm::vec3 position() const { return parent_ ? ParentedPosition() : localPosition_; }
    void SetPosition(glm::vec3 world);
    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 local) {
        if (Assign(localPosition_, local)) CountMove();
    }

    glm::quat rotation() const { return parent_ ? ParentedRotation() : localRotation_; }
    void SetRotation(glm::quat world);
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat local) { Assign(localRotation_, glm::normalize(local)); }
    /// The local rotation SetRotation(world) writes under a parent whose world rotation is
    /// `parentRotation`: many objects turned to one world rotation under equally turned parents
    /// (billboards) can work it out once and write it with SetLocalRotationAsIs.
    static glm::quat LocalRotationUnder(glm::quat parentRotation, glm::quat world) {
        return glm::normalize(glm::inverse(parentRotation) * world);
    }
    /// Writes `local` bit for bit, without normalizing it again: for a rotation worked out once for
    /// several objects (a LocalRotationUnder result; Euler's, as SetLocalEulerAngles writes it).
    void SetLocalRotationAsIs(glm::quat local) { Assign(localRotation_, local); }

    /// Euler angles in degrees (see Rotations.h for the convention).
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) {
        if (Assign(localScale_, scale)) CountMove();
    }
    /// The product of the scales up the chain (exact without rotated non-uniform parents).
    glm::vec3 lossyScale() const { return parent_ ? ParentedScale() : localScale_; }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    /// Moves by `delta` in world space.
    void Translate(glm::vec3 delta) { SetPosition(position() + delta); }
    /// Turns by `degrees` about `axis`, in the object's own axes or the world's.
    void Rotate(glm::vec3 axis, float degrees, Space space = Space::Self);
    /// Turns so forward points at `worldPoint`.
    void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = {0, 1, 0});

    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 localMatrix() const;
    /// Changes (wrapping) each time the world placement is recomputed after a change of this
    /// transform or an ancestor; equal values mean nothing above or here moved since.
    uint32_t worldVersion() const {
        Refresh();
        return version_;
    }
    /// One watcher (a system mirroring transforms, such as physics) may be told of moves: the
    /// transform appends `watch` to its list when its world placement may have changed since it
    /// was last read (read it to hear of the next move). nullptr stops the reports.
    void SetWatch(TransformWatch* watch) { watch_ = watch; }
    TransformWatch* watch() const { return watch_; }
    /// One counter may count the writes that change its local position or scale (a UI canvas
    /// counts its objects' moves, so a still tree is not read each frame). Whoever sets it
    /// clears it (nullptr) before the counter goes.
    void SetMoveCounter(uint32_t* counter);
    uint32_t* moveCounter() const { return countsMoves_ ? world_->moves : nullptr; }

    Transform* parent() const { return parent_; }
    /// Re-parents (nullptr: top level). keepWorld keeps the world placement; otherwise the local
    /// values stay and the world placement follows the new parent. A parent inside this
    /// object's own subtree is refused (it would make a loop).
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The child at `index`, or nullptr outside [0, childCount).
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class World;
    friend class GameObject;
    void DetachChild(Transform* child);
    /// Marks this subtree stale. A stale transform's descendants are all stale (a read freshens
    /// the ancestors first), so the walk stops at the first one already marked.
    void MarkDirty() {
        if (!dirty_) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    /// Writes a local value; a write of the value already there (bit for bit) changes nothing,
    /// so objects set to where they are every frame cost their subtree nothing.
    template <typename T>
    bool Assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return false;
        field = value;
        MarkDirty();
        return true;
    }
    void CountMove() {
        if (countsMoves_) ++*world_->moves;
    }
    void Refresh() const {
        if (dirty_) Recompute();
    }
    void Recompute() const;
    glm::vec3 ParentedPosition() const {
        Refresh();
        return glm::vec3(world_->matrix[3]);
    }
    glm::quat ParentedRotation() const {
        Refresh();
        return world_->rotation;
    }
    glm::vec3 ParentedScale() const {
        Refresh();
        return world_->scale;
    }
    /// Makes the block of world values. A top-level transform has one only once it is a parent
    /// (or counts moves): its children then read its matrix from there instead of each making it.
    void MakeWorldCache() const;

    /// World values of a transform with a parent (a top-level one's are its local values; its
    /// matrix is kept here too once it has children). Kept apart and made on first need: most
    /// objects a tween moves by the thousand are top-level, and they stay as small as plain objects.
    struct WorldCache {
        glm::mat4 matrix{1};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
        bool topMatrixStale = true;  // a top-level transform's matrix is made when a child asks
        uint32_t* moves = nullptr;  // see SetMoveCounter (kept here: most transforms never have one)
    };

    // What a write touches, together in the first 64 bytes: a tween moving thousands of objects
    // a frame is bound by the cache lines it touches per object.
    GameObject* owner_;
    Transform* parent_ = nullptr;
    mutable uint32_t version_ = 0;  // see worldVersion()
    mutable bool dirty_ = true;     // the world values are stale
    bool countsMoves_ = false;      // world_->moves is set (in the first line, so writes test it free)
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    TransformWatch* watch_ = nullptr;
    mutable std::unique_ptr<WorldCache> world_;
    std::vector<Transform*> children_;
};

}  // namespace wl
