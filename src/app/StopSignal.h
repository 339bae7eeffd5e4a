#pragma once
// StopSignal: SIGTERM and SIGINT as a request to stop, read once per frame by the runners. While
// it lives it holds both signals (replacing SDL's own handler, which would turn them into a plain
// window close, so the report could not tell a signal from a closed window); it restores the
// previous handlers when it goes.

namespace wl {

class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    /// A signal has arrived since this object was made.
    bool requested() const;

private:
    using Handler = void (*)(int);
    Handler previousTerm_ = nullptr;
    Handler previousInt_ = nullptr;
};

}  // namespace wl
