/*
 * Keeps one world per test and steps it by hand in fixed frames while a log sink collects what is
 * written. The sink is in place before the first world is built and is removed after the last one
 * is gone, so lines from both ends are caught.
 */
#include "support/WorldFixture.h"

#include "content/Content.h"

#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/services/Haptics.h"
#include "platform/services/SimulatedHaptics.h"

#include <cmath>

namespace wl::test {

WorldFixture::WorldFixture() {
    previousSink_ = Log::SetSink([this](LogLevel level, std::string_view text) { log_.push_back({level, std::string(text)}); });
    Log::ClearErrors();
    world_ = std::make_unique<World>();
}

void WorldFixture::TearDown() { world_.reset(); }

WorldFixture::~WorldFixture() {
    // Does nothing after a normal TearDown. The world must go before the sink is put back, since
    // its teardown may still log.
    world_.reset();
    Log::SetSink(std::move(previousSink_));
}

void WorldFixture::ResetWorld(WorldSettings settings) {
    // Reset first, so two worlds never exist together.
    world_.reset();
    world_ = std::make_unique<World>(std::move(settings));
}

void WorldFixture::RunFor(double seconds) {
    // Rounds to the nearest frame: 0.02 s runs one frame, 0.1 s six.
    RunFrames(static_cast<int>(std::lround(seconds / kFrame)));
}

void WorldFixture::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) world_->Tick(kFrame);
}

bool WorldFixture::Logged(std::string_view text, LogLevel level) const {
    for (const LogLine& line : log_) {
        // Relies on LogLevel growing with severity.
        if (line.level >= level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

int WorldFixture::ErrorCount() const {
    int count = 0;
    for (const LogLine& line : log_) count += line.level == LogLevel::Error;
    return count;
}

void WorldFixture::AddSceneModules() {
    world_->EmplaceModule<Physics>();
    world_->EmplaceModule<Navigation>();
    world_->EmplaceModule<Input>();
    world_->EmplaceModule<Audio>();
    world_->AddModule<Haptics>(std::make_unique<SimulatedHaptics>());
}

void WorldFixture::BootToLevel01() {
    AddSceneModules();
    RegisterContent(*world_, ContentSettings{.startScene = "Level01"});
    world_->LoadScene("Boot");
    RunFor(4.5);  // the splash's waits
}

}  // namespace wl::test
