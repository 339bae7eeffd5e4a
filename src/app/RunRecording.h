#pragma once
// RunRecording: what --record writes and --replay reads, so that any run can be played again
// exactly: the run's settings and seed, the preferences file it started from, every frame time
// and every feed from outside the frame (pointers, keys, the screen size, focus changes, an
// advert's close button), and a checksum of the world after every second of frames.
//
// A text file, one JSON object a line, written as the run goes (a run that dies leaves a usable
// beginning):
//   {"wrecklot":"run","version":1,"seed":7,"settings":{...},"prefs":"<the file's text>"}
//   {"f":0,"dt":0.016666668}               the frame time from frame f on (written when it changes)
//   {"f":12,"in":"down","id":0,"x":540,"y":600}   fed before frame f: down, move, up, key+, key-, screen
//   {"f":300,"focus":false}                the app sent away (or back) before frame f
//   {"f":400,"ad":"close"}                 the advert's close button, pressed before frame f
//   {"f":59,"sum":"9c1d2e..."}             the world's checksum after frame f
//   {"f":3300,"end":"done"}                the run's exit after f frames
// Frames count from 0, the first World::Tick of the run.

#include "platform/input/Input.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wl {

struct RunRecording {
    static constexpr int kVersion = 1;

    struct Event {
        enum class Kind { FrameTime, Feed, Focus, AdClose };
        Kind kind;
        float dt = 0;
        Input::Fed fed{Input::Fed::Kind::Down};
        bool focus = false;
    };

    uint64_t seed = 0;
    /// The options that shape the run (autoplay, ads, levels, scene, adsCloseBySelf...).
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    /// The preferences file at the start ("" when there was none).
    std::string prefs;
    /// What happens before each frame, in order.
    std::map<long, std::vector<Event>> events;
    /// The checksum after each frame that has one.
    std::map<long, uint64_t> sums;
    long endFrame = -1;
    std::string exit;

    /// Reads a recording; nothing, with `why` set to the file and the fault, when it is not one.
    static std::optional<RunRecording> Load(const std::string& path, std::string& why);
    /// The same from a stream; `name` is what `why` names. Every value is checked for its kind
    /// and range before it is used (a recording is outside data: the player may be sent one).
    static std::optional<RunRecording> Read(std::istream& in, const std::string& name, std::string& why);

    // The lines of the format, for the writer.
    static nlohmann::ordered_json HeaderLine(uint64_t seed, const nlohmann::ordered_json& settings, const std::string& prefs);
    static nlohmann::ordered_json EventLine(long frame, const Event& event);
    static nlohmann::ordered_json SumLine(long frame, uint64_t sum);
    static nlohmann::ordered_json EndLine(long frame, const std::string& exit);
};

}  // namespace wl
