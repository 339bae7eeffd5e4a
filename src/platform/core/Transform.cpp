/*
 * Stores placement as local values and derives world values from them on demand. Setters given
 * world values convert them into the parent's space first, then write the local field. A write
 * that changes bits marks the subtree stale and reports to watchers, and the next read that needs
 * the cache refreshes the parents before the transform itself. SetParent relinks the tree and, if
 * asked, solves for the local values that keep the object where it was.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace wl {

// Translation * rotation * scale without the full products: scaling the rotation's columns equals
// multiplying by a scale matrix on the right, and the position goes into the fourth column.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1);
    return m;
}

// MarkDirty gets here only while dirty_ is clear, so a transform written ten times between two
// reads appends its watch once.
void Transform::MarkSubtreeDirty() {
    dirty_ = true;
    if (watch_) watch_->moved->push_back(watch_);
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::MakeWorldCache() const { world_ = std::make_unique<WorldCache>(); }

void Transform::Recompute() const {
    if (parent_) {
        if (!world_) MakeWorldCache();
        // This call refreshes the parent, so the rotation and scale read from it below are up to
        // date as well.
        world_->matrix = parent_->localToWorldMatrix() * localMatrix();
        world_->rotation = parent_->rotation() * localRotation_;
        world_->scale = parent_->lossyScale() * localScale_;
    } else if (world_) {
        // Only flagged: a top-level transform's matrix is built when localToWorldMatrix is called,
        // so moving one whose matrix nobody reads costs no matrix work.
        world_->topMatrixStale = true;
    }
    dirty_ = false;
    ++version_;
}

glm::mat4 Transform::localToWorldMatrix() const {
    Refresh();
    // The cache exists by now: SetParent leaves the transform stale, and refreshing one with a
    // parent makes it.
    if (parent_) return world_->matrix;
    if (!world_) return localMatrix();
    // A parent's matrix, made once per change however many children read it.
    if (world_->topMatrixStale) {
        world_->matrix = localMatrix();
        world_->topMatrixStale = false;
    }
    return world_->matrix;
}

void Transform::SetPosition(glm::vec3 world) {
    // Under an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as local (2,
    // 0, 0).
    if (Assign(localPosition_, parent_ ? parent_->InverseTransformPoint(world) : world)) CountMove();
}

void Transform::SetMoveCounter(uint32_t* counter) {
    // Clearing a counter that was never set must not allocate a cache.
    if (!counter && !countsMoves_) return;
    if (!world_) MakeWorldCache();
    world_->moves = counter;
    // CountMove tests only this flag before it follows world_->moves, so the two have to change
    // together.
    countsMoves_ = counter != nullptr;
}

void Transform::SetRotation(glm::quat world) {
    Assign(localRotation_, parent_ ? LocalRotationUnder(parent_->rotation(), world) : glm::normalize(world));
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(Euler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { Assign(localRotation_, Euler(degrees)); }

void Transform::Rotate(glm::vec3 axis, float degrees, Space space) {
    const glm::quat turn = AngleAxis(degrees, axis);
    if (space == Space::Self) {
        Assign(localRotation_, glm::normalize(localRotation_ * turn));
    } else {
        // A turn about world axes multiplies on the left, one about the object's own axes on the
        // right.
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp) {
    const glm::vec3 direction = worldPoint - position();
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, worldUp));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_) {
        // The walk starts at the transform itself, so it counts as its own child; SetParent relies
        // on this to refuse an object as its own parent.
        if (p == &ancestor) return true;
    }
    return false;
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '{}' cannot become a child of its own descendant '{}'", owner_->name,
                   newParent->gameObject().name);
        return;
    }
    // Read before the links change, since these values come through the old parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();

    if (parent_) {
        owner_->world().NoteStructureChanged(parent_->gameObject());
        parent_->DetachChild(this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (!parent_->world_) parent_->MakeWorldCache();
    }
    // With keepWorld false no local value is written, so nothing else would mark the world values
    // stale.
    MarkDirty();
    owner_->world().NoteStructureChanged(*owner_);

    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
        for (int axis = 0; axis < 3; ++axis) {
            // A parent squashed to zero on an axis cannot be divided out; keep the world scale there.
            localScale_[axis] = parentScale[axis] == 0 ? worldScale[axis] : worldScale[axis] / parentScale[axis];
        }
        // The scale was written by element, not through Assign, so the marking and counting are
        // done here.
        MarkDirty();
        CountMove();
    }
    owner_->OnHierarchyChanged(wasActive);
}

}  // namespace wl
