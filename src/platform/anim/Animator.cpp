/*
 * Keeps bools and integers alike as typed ints in one map, with the public setters and getters as
 * thin wrappers over Set and Get. Set stores a changed value first and then calls the matching
 * listeners in the order they were added, so a listener that reads the parameter back already sees
 * the new value. Listeners are tracked by id, which lets them be added or removed while a change
 * is being announced.
 */
#include "platform/anim/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace wl {
namespace {

const char* TypeName(bool isBool) { return isBool ? "bool" : "integer"; }

}  // namespace

void Animator::SetBool(std::string_view name, bool value) { Set(name, Type::Bool, value ? 1 : 0); }
bool Animator::GetBool(std::string_view name) const { return Get(name, Type::Bool) != 0; }
void Animator::SetInteger(std::string_view name, int value) { Set(name, Type::Integer, value); }
int Animator::GetInteger(std::string_view name) const { return Get(name, Type::Integer); }

void Animator::Set(std::string_view name, Type type, int value) {
    auto found = parameters_.find(name);
    if (found == parameters_.end()) {
        // A new parameter starts at 0, so a first SetBool(name, false) creates it without calling
        // anyone, while a first SetInteger(name, 2) goes from 0 to 2 and notifies.
        found = parameters_.emplace(std::string(name), Parameter{type, 0}).first;
    } else if (found->second.type != type) {
        Log::Warning("Animator on '{}': parameter '{}' is a {}, not a {}; the value is not set", gameObject().name, name,
                     TypeName(found->second.type == Type::Bool), TypeName(type == Type::Bool));
        return;
    }
    if (found->second.value == value) return;
    found->second.value = value;

    // A listener may add or remove listeners: call a snapshot, skipping any removed meanwhile.
    std::vector<ListenerId> due;
    for (const Listener& listener : listeners_) {
        if (listener.type == type && listener.name == name) due.push_back(listener.id);
    }
    for (ListenerId id : due) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
        if (it == listeners_.end()) continue;
        // An empty owner alone is ambiguous: owned separates a listener whose owner is gone from
        // one registered without an owner.
        if (it->owned && !it->owner) {
            listeners_.erase(it);
            continue;
        }
        std::function<void(int)> call = it->call;  // the listener may remove itself while running
        call(value);
    }
}

int Animator::Get(std::string_view name, Type type) const {
    auto found = parameters_.find(name);
    // Unlike Set, a read as the wrong type gives 0 without a warning.
    if (found == parameters_.end() || found->second.type != type) return 0;
    return found->second.value;
}

const int* Animator::BoolValue(std::string_view name) const {
    auto found = parameters_.find(name);
    if (found == parameters_.end() || found->second.type != Type::Bool) return nullptr;
    // Map nodes stay put when other parameters are inserted, and Set writes the value in place, so
    // this pointer keeps tracking it.
    return &found->second.value;
}

Animator::ListenerId Animator::OnBoolChanged(std::string name, std::function<void(bool)> onChange, Component* owner) {
    return AddListener(std::move(name), Type::Bool, [onChange = std::move(onChange)](int v) { onChange(v != 0); }, owner);
}

Animator::ListenerId Animator::OnIntegerChanged(std::string name, std::function<void(int)> onChange, Component* owner) {
    return AddListener(std::move(name), Type::Integer, std::move(onChange), owner);
}

Animator::ListenerId Animator::AddListener(std::string name, Type type, std::function<void(int)> call, Component* owner) {
    const ListenerId id = nextListener_++;
    listeners_.push_back({id, std::move(name), type, std::move(call), Ref<Component>(owner), owner != nullptr});
    return id;
}

void Animator::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

}  // namespace wl
