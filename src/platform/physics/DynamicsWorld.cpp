#include "platform/physics/DynamicsWorld.h"

#include "platform/physics/ColliderBody.h"

#include <algorithm>
#include <new>

namespace wl::physics {

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // Ours in place of Bullet's, made and freed the way Bullet makes and frees its own.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    islands_ = new (btAlignedAlloc(sizeof(IslandManager), 16)) IslandManager();
    m_islandManager = islands_;
    m_ownsIslandManager = true;
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    islands_->WorldChanged();
    dynamicChanged_ = true;
    if (!btRigidBody::upcast(object)) islands_->TakeBulletsPasses();
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    islands_->WorldChanged();
    dynamicChanged_ = true;
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void DynamicsWorld::calculateSimulationIslands() {
    islands_->Gather(Dynamic());
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

std::vector<btRigidBody*>& DynamicsWorld::Dynamic() {
    // A body's kind is set before it joins the world and never changes in it (the physics module
    // re-adds a body whose kind changes), so the list changes only when bodies come or go.
    if (dynamicChanged_) {
        dynamicChanged_ = false;
        dynamic_.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            if (!m_nonStaticRigidBodies[i]->isStaticOrKinematicObject()) dynamic_.push_back(m_nonStaticRigidBodies[i]);
        }
    }
    return dynamic_;
}

// Bullet's passes over the non-static bodies below do nothing to a kinematic one but set its hit
// fraction to 1, which it always is: only a dynamic body's continuous-collision clamp sets another,
// and every pass resets it. So they visit the dynamic bodies only, in Bullet's order.

void DynamicsWorld::applyGravity() {
    for (btRigidBody* body : Dynamic()) {
        if (body->isActive()) body->applyGravity();
    }
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (btRigidBody* body : Dynamic()) {
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    std::vector<btRigidBody*>& bodies = Dynamic();
    if (!bodies.empty()) createPredictiveContactsInternal(bodies.data(), static_cast<int>(bodies.size()), timeStep);
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    // Restitution on speculative contacts is off here; with it on, Bullet's own pass.
    if (m_applySpeculativeContactRestitution) return btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    std::vector<btRigidBody*>& bodies = Dynamic();
    if (!bodies.empty()) integrateTransformsInternal(bodies.data(), static_cast<int>(bodies.size()), timeStep);
}

void DynamicsWorld::synchronizeMotionStates() {
    if (m_synchronizeAllMotionStates) return btDiscreteDynamicsWorld::synchronizeMotionStates();
    for (btRigidBody* body : Dynamic()) {
        if (body->isActive()) synchronizeSingleMotionState(body);
    }
}

void DynamicsWorld::updateActivationState(btScalar timeStep) {
    // With sleeping on, Bullet's pass leaves a sleeping kinematic body as it is (asleep, its rest
    // time kept): only the others are visited, in Bullet's order, the way Bullet visits them.
    if (gDisableDeactivation || gDeactivationTime == btScalar(0)) return btDiscreteDynamicsWorld::updateActivationState(timeStep);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body) continue;
        if (body->getActivationState() == ISLAND_SLEEPING && body->isStaticOrKinematicObject()) continue;
        body->updateDeactivation(timeStep);
        if (body->wantsSleeping()) {
            if (body->isStaticOrKinematicObject()) {
                body->setActivationState(ISLAND_SLEEPING);
            } else {
                if (body->getActivationState() == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
                if (body->getActivationState() == ISLAND_SLEEPING) {
                    body->setAngularVelocity(btVector3(0, 0, 0));
                    body->setLinearVelocity(btVector3(0, 0, 0));
                }
            }
        } else if (body->getActivationState() != DISABLE_DEACTIVATION) {
            body->setActivationState(ACTIVE_TAG);
        }
    }
}

void DynamicsWorld::SetAwakeStatic(btCollisionObject& object, bool awake) {
    auto it = std::find(awakeStatics_.begin(), awakeStatics_.end(), &object);
    if (awake && it == awakeStatics_.end()) awakeStatics_.push_back(&object);
    if (!awake && it != awakeStatics_.end()) {
        *it = awakeStatics_.back();
        awakeStatics_.pop_back();
    }
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    // Bullet takes a rigid body out past removeCollisionObject.
    islands_->WorldChanged();
    dynamicChanged_ = true;
    SetAwakeStatic(*body, false);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // Bullet's pass walks every object; a kinematic body is never static, so it is among the
    // non-static bodies (its flags are set before it is added). Each body's save stands alone:
    // the order does not matter.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        // Every body of this world moves by a BodyMotion. One that stood still last step and
        // still stands there would get its motion from here to here again: the same zero
        // velocities and the same place, so the costly angle between two equal rotations is
        // not worked out again.
        auto& motion = static_cast<BodyMotion&>(*body->getMotionState());
        if (motion.standing && motion.target == motion.standingAt && body->getWorldTransform() == motion.standingAt &&
            body->getInterpolationWorldTransform() == motion.standingAt) {
            continue;
        }
        const bool stands = motion.target == body->getInterpolationWorldTransform();
        SaveKinematicState(*body, motion, timeStep);
        motion.standing = stands && timeStep != 0;
        if (motion.standing) {
            motion.hasSpin = false;
            motion.standingAt = motion.target;
        }
    }
}

void DynamicsWorld::SaveKinematicState(btRigidBody& body, BodyMotion& motion, btScalar timeStep) {
    const btTransform& from = body.getInterpolationWorldTransform();
    const btTransform& to = motion.target;
    const bool straight = timeStep != 0 && from.getBasis() == to.getBasis();
    if (!straight || !motion.hasSpin || motion.spinStep != timeStep || !(to.getBasis() == motion.standingAt.getBasis())) {
        // Bullet's own save; a turn from a rotation to itself is kept for the next step.
        body.saveKinematicState(timeStep);
        motion.hasSpin = straight;
        if (straight) {
            motion.spinStep = timeStep;
            motion.standingAt.setBasis(body.getInterpolationWorldTransform().getBasis());
            motion.standingAt.setOrigin(body.getAngularVelocity());
        }
        return;
    }
    // Still not turning, in the same rotation: Bullet's last turn is taken; the rest is Bullet's
    // save, written out the same way.
    const btVector3 linear = (to.getOrigin() - from.getOrigin()) / timeStep;
    const btVector3& spin = motion.standingAt.getOrigin();
    body.setWorldTransform(to);
    body.setLinearVelocity(linear);
    body.setAngularVelocity(spin);
    body.setInterpolationLinearVelocity(linear);
    body.setInterpolationAngularVelocity(spin);
    body.setInterpolationWorldTransform(to);
}

void DynamicsWorld::updateAabbs() {
    // Bounds change only for awake objects (forced updates are off). Bullet walks every object
    // for them; the awake ones are non-static bodies or the few statics kept awake. The order is
    // Bullet's (the objects' places in the world), since it shapes the broadphase tree and so the
    // order pairs are found and solved in.
    if (getForceUpdateAllAabbs()) return btDiscreteDynamicsWorld::updateAabbs();
    updating_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive()) updating_.push_back(body);
    }
    for (btCollisionObject* object : awakeStatics_) {
        if (object->isActive()) updating_.push_back(object);
    }
    std::sort(updating_.begin(), updating_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (btCollisionObject* object : updating_) updateSingleAabb(object);
}

}  // namespace wl::physics
