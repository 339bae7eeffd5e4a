#pragma once
// WorldFixture: a fresh world per test with in-memory preferences and 1/60 s frames, helpers to
// run it, and the log captured.

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wl::test {

struct LogLine {
    LogLevel level;
    std::string text;
};

class WorldFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    WorldFixture();
    ~WorldFixture() override;
    /// The world goes before the test's own members, so their OnDestroy hooks may still use them.
    void TearDown() override;

    World& world() { return *world_; }

    /// Ticks whole frames until `seconds` of game time have passed.
    void RunFor(double seconds);
    void RunFrames(int frames);

    const std::vector<LogLine>& logLines() const { return log_; }
    /// True if any captured line at `level` or worse contains `text`.
    bool Logged(std::string_view text, LogLevel level = LogLevel::Info) const;
    int ErrorCount() const;

    /// An object with one component of type T, made as a scene builder would (values set before Awake
    /// by `setup`).
    template <typename T, typename Setup>
    T& Spawn(std::string name, Setup&& setup) {
        World::BuildScope build(*world_);
        GameObject& object = world_->CreateObject(std::move(name));
        T& component = object.AddComponent<T>();
        setup(component);
        return component;
    }
    template <typename T>
    T& Spawn(std::string name = "Test") {
        return Spawn<T>(std::move(name), [](T&) {});
    }

    /// The modules the game's scenes need without a window: physics, navigation, input, audio
    /// (silent) and simulated haptics.
    void AddSceneModules();
    /// The game as a player starts it: the scene modules, the game's content, the boot scene and
    /// its splash, until Level01 has loaded.
    void BootToLevel01();

    /// Replaces the world (e.g. to use a file store); the old one goes first.
    void ResetWorld(WorldSettings settings);

private:
    std::unique_ptr<World> world_;
    std::vector<LogLine> log_;
    Log::Sink previousSink_;
};

}  // namespace wl::test
