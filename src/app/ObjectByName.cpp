#include "app/ObjectByName.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace wl {
namespace {

bool Live(const GameObject& object) { return object.activeInHierarchy() && !object.isBeingDestroyed(); }

}  // namespace

GameObject* ObjectByName::Find(World& world, std::string_view name) {
    // Versions count per world: answers from another one say nothing here.
    if (world_ != &world) answers_.clear();
    world_ = &world;
    Answer* answer = nullptr;
    for (Answer& known : answers_) {
        if (known.name == name) {
            answer = &known;
            break;
        }
    }
    if (!answer) answer = &answers_.emplace_back(Answer{std::string(name)});
    if (answer->structure == world.structureVersion() && (answer->none || answer->found)) {
        if (answer->none) return nullptr;
        // A destruction is queued without changing the structure until the end of the frame.
        if (GameObject* found = answer->found.Get(); Live(*found)) return found;
    }
    answer->structure = world.structureVersion();
    answer->found = nullptr;
    answer->none = true;
    for (const auto& object : world.objects()) {
        if (object->name == name && Live(*object)) {
            answer->found = object.get();
            answer->none = false;
            return object.get();
        }
    }
    return nullptr;
}

}  // namespace wl
