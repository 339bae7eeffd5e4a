#pragma once
// Time: the clock of one world. The frame loop advances it at the start of every Tick.

namespace wl {

class Time {
public:
    /// Seconds the current frame covers.
    float deltaTime() const { return deltaTime_; }
    /// Game seconds since the world started, up to and including the current frame.
    double time() const { return time_; }
    /// Frames started so far (the first frame is 1).
    long frameCount() const { return frameCount_; }

    /// The clock of the current world: Time::DeltaTime() reads World::Current().
    static float DeltaTime();
    static double Now();

    void BeginFrame(float dt) {
        deltaTime_ = dt;
        time_ += dt;
        ++frameCount_;
    }

private:
    float deltaTime_ = 0.0f;
    double time_ = 0.0;
    long frameCount_ = 0;
};

}  // namespace wl
