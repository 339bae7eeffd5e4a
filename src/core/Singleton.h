#pragma once
// Singleton<T>: the base of a component that needs one instance, made on first use.
//
//   class RateGame : public Singleton<RateGame> { ... };
//   RateGame* rate = RateGame::Instance();   // found in the scene, or made on an object of its own
//
// The instance survives scene loads. A later T destroys its own object with a warning. Once the
// app quits no instance is made any more: Instance() warns and returns nullptr. A derived class
// that adds its own Awake, OnApplicationQuit or OnDestroy calls the base's first.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <typeinfo>

namespace wl {

template <typename T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (quitting_) {
            Log::Warning("[Singleton] Instance '{}' already destroyed. Returning null.", TypeName());
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(lock_);
        if (!instance_) {
            if (T* found = World::Current().template FindObjectOfType<T>()) {
                instance_ = found;
                found->gameObject().DontDestroyOnLoad();
            } else {
                GameObject& object = World::Current().CreateObject(fmt::format("{} (Singleton)", TypeName()));
                T& made = object.template AddComponent<T>();
                instance_ = &made;
                object.DontDestroyOnLoad();
            }
        }
        return instance_.Get();
    }

    void Awake() override {
        std::lock_guard<std::recursive_mutex> lock(lock_);
        if (!instance_) {
            instance_ = static_cast<T*>(this);
            gameObject().DontDestroyOnLoad();
        } else if (instance_.Get() != this) {
            Log::Warning("[Singleton] Duplicate instance of '{}' found. Destroying.", TypeName());
            world().Destroy(gameObject());
        }
    }

    void OnApplicationQuit() override { quitting_ = true; }

    void OnDestroy() override {
        std::lock_guard<std::recursive_mutex> lock(lock_);
        if (instance_.Get() == this) instance_ = nullptr;
    }

    /// The type's name for the log lines ("RateGame", without its namespace).
    static std::string TypeName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        const size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    /// True after the app began quitting (tests of the shutdown rule read it).
    static bool isQuitting() { return quitting_; }

protected:
    Singleton() = default;

private:
    static inline Ref<T> instance_;
    static inline bool quitting_ = false;
    static inline std::recursive_mutex lock_;
};

}  // namespace wl
