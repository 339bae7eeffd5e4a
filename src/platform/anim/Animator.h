#pragma once
// Animator: named bool and int parameters that drive procedural animation ("isRunning",
// "isVehicle", a machine's "state"). Whatever animates the model reads the values, or listens for
// changes: a listener is called with the new value, synchronously inside the Set call, only when the
// value actually changes. A parameter exists once it has been set; reading one that was never set
// gives false or 0. A name keeps the type it was first set with; setting it as the other type is
// refused with a warning.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class Animator : public Component {
public:
    using ListenerId = uint32_t;

    /// Playback speed for whatever reads this animator (1 = normal).
    float speed = 1.0f;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return parameters_.contains(name); }
    /// Where the bool `name` is kept, for a reader that asks every frame: nullptr while there is
    /// no such bool (ask again later). Parameters are never removed nor change type, so the place
    /// stays valid as long as the Animator and reads non-zero exactly when GetBool(name) is true.
    const int* BoolValue(std::string_view name) const;

    /// Calls `onChange(newValue)` when the bool `name` changes. With an `owner`, the listener falls
    /// silent once the owner is destroyed, so a listener never outlives what it captured.
    ListenerId OnBoolChanged(std::string name, std::function<void(bool)> onChange, Component* owner = nullptr);
    ListenerId OnIntegerChanged(std::string name, std::function<void(int)> onChange, Component* owner = nullptr);
    void RemoveListener(ListenerId id);

private:
    enum class Type { Bool, Integer };
    struct Parameter {
        Type type;
        int value;
    };
    struct Listener {
        ListenerId id;
        std::string name;
        Type type;
        std::function<void(int)> call;
        Ref<Component> owner;
        bool owned;
    };

    void Set(std::string_view name, Type type, int value);
    int Get(std::string_view name, Type type) const;
    ListenerId AddListener(std::string name, Type type, std::function<void(int)> call, Component* owner);

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<Listener> listeners_;
    ListenerId nextListener_ = 1;
};

}  // namespace wl
