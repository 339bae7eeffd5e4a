#include "app/RunRecording.h"

#include "platform/input/Key.h"
#include "platform/prefs/BoundedJson.h"
#include "platform/services/Browser.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>

namespace wl {
namespace {

using Kind = Input::Fed::Kind;

// Serves both directions: a Kind without a row here would be written as "?" and then refused by
// FeedKind on load.
constexpr std::pair<Kind, const char*> kFeedNames[] = {{Kind::Down, "down"},       {Kind::Move, "move"},
                                                       {Kind::Up, "up"},           {Kind::KeyDown, "key+"},
                                                       {Kind::KeyUp, "key-"},      {Kind::ScreenSize, "screen"}};

const char* FeedName(Kind kind) {
    for (const auto& [each, name] : kFeedNames) {
        if (each == kind) return name;
    }
    return "?";
}

std::optional<Kind> FeedKind(const std::string& name) {
    for (const auto& [each, known] : kFeedNames) {
        if (name == known) return each;
    }
    return std::nullopt;
}

// nlohmann's get<> casts a number to the asked type without looking, which is undefined for a
// value beyond the type (a frame of 1e300, a frame time of 1e40 as a float); every number of a
// recording is read through these, within the range the game can use.
std::optional<long> IntegerIn(const nlohmann::json& value, long low, long high) {
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(high)) return std::nullopt;
        const long result = static_cast<long>(number);
        return result >= low ? std::optional<long>(result) : std::nullopt;
    }
    if (!value.is_number_integer()) return std::nullopt;
    const int64_t number = value.get<int64_t>();
    if (number < low || number > high) return std::nullopt;
    return static_cast<long>(number);
}

std::optional<float> FloatIn(const nlohmann::json& value, double low, double high) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!(number >= low && number <= high)) return std::nullopt;
    return static_cast<float>(number);
}

// A pointer may be anywhere on (or a little off) the largest screen; a screen side fits an int.
constexpr double kMaxPointer = 1.0e6;
constexpr double kMaxScreenSide = 65536;
// A frame number far beyond any run (2^40 frames are 580 years at 60 per second; where a long is
// 32 bits, as in the browser, its largest value is still 414 days).
constexpr long kMaxFrame = static_cast<long>(std::min<long long>(1LL << 40, std::numeric_limits<long>::max()));

/// The line's event, or nothing with `why` set.
std::optional<RunRecording::Event> ReadEvent(const nlohmann::json& line, std::string& why) {
    using Event = RunRecording::Event;
    if (line.contains("dt")) {
        const std::optional<float> dt = FloatIn(line["dt"], 0.0, 1.0);
        if (!dt || !(*dt > 0.0f)) {
            why = "a frame time outside (0, 1] s";
            return std::nullopt;
        }
        return Event{.kind = Event::Kind::FrameTime, .dt = *dt};
    }
    if (line.contains("focus")) return Event{.kind = Event::Kind::Focus, .focus = line["focus"].get<bool>()};
    if (line.contains("ad")) return Event{.kind = Event::Kind::AdClose};
    const std::optional<Kind> kind = FeedKind(line.at("in").get<std::string>());
    if (!kind) {
        why = "an unknown feed '" + line["in"].get<std::string>() + "'";
        return std::nullopt;
    }
    Input::Fed fed{*kind};
    const std::optional<long> id = IntegerIn(line.value("id", nlohmann::json(0)), INT32_MIN, INT32_MAX);
    const bool screen = *kind == Kind::ScreenSize;
    const double low = screen ? 1.0 : -kMaxPointer, high = screen ? kMaxScreenSide : kMaxPointer;
    const std::optional<float> x = FloatIn(line.value("x", nlohmann::json(screen ? 1.0 : 0.0)), low, high);
    const std::optional<float> y = FloatIn(line.value("y", nlohmann::json(screen ? 1.0 : 0.0)), low, high);
    if (!id || !x || !y) {
        why = screen ? "a screen size outside 1 to 65536 pixels" : "a pointer id or position out of range";
        return std::nullopt;
    }
    fed.id = static_cast<int>(*id);
    fed.position = {*x, *y};
    if (*kind == Kind::KeyDown || *kind == Kind::KeyUp) {
        // A key feed without its key would play as no key at all, and could not be written again.
        const std::optional<Key> key = KeyFromName(line.value("key", ""));
        if (!key) {
            why = "a key feed without a known key";
            return std::nullopt;
        }
        fed.key = *key;
    }
    return Event{.kind = Event::Kind::Feed, .fed = fed};
}

/// What is wrong with the header's settings, or "": each one the runner reads must be of its
/// kind (a replay takes them as if they were given on the command line, so they are checked as
/// strictly: a privacy-policy address is one the browser would open).
std::string SettingsFault(const nlohmann::json& settings) {
    if (!settings.is_object()) return "settings that are not an object";
    for (const char* flag : {"autoplay", "adsCloseBySelf", "askConsent"}) {
        if (settings.contains(flag) && !settings[flag].is_boolean()) return fmt::format("a setting '{}' that is not true or false", flag);
    }
    for (const char* text : {"ads", "scene", "privacyPolicy"}) {
        if (settings.contains(text) && !settings[text].is_string()) return fmt::format("a setting '{}' that is not text", text);
    }
    if (settings.contains("levels") && !IntegerIn(settings["levels"], 1, 1'000'000)) return "a setting 'levels' outside 1 to 1000000";
    if (settings.contains("privacyPolicy") && !Browser::IsWebAddress(settings["privacyPolicy"].get<std::string>())) {
        return "a privacy-policy address that is not an http:// or https:// web address";
    }
    return "";
}

}  // namespace

nlohmann::ordered_json RunRecording::HeaderLine(uint64_t seed, const nlohmann::ordered_json& settings, const std::string& prefs) {
    nlohmann::ordered_json line;
    line["wrecklot"] = "run";
    line["version"] = kVersion;
    line["seed"] = seed;
    line["settings"] = settings;
    line["prefs"] = prefs;
    return line;
}

nlohmann::ordered_json RunRecording::EventLine(long frame, const Event& event) {
    nlohmann::ordered_json line;
    line["f"] = frame;
    switch (event.kind) {
        case Event::Kind::FrameTime: line["dt"] = event.dt; break;
        case Event::Kind::Focus: line["focus"] = event.focus; break;
        case Event::Kind::AdClose: line["ad"] = "close"; break;
        case Event::Kind::Feed:
            line["in"] = FeedName(event.fed.kind);
            if (event.fed.kind == Kind::KeyDown || event.fed.kind == Kind::KeyUp) {
                line["key"] = std::string(KeyName(event.fed.key));
            } else {
                if (event.fed.kind != Kind::ScreenSize) line["id"] = event.fed.id;
                line["x"] = event.fed.position.x;
                line["y"] = event.fed.position.y;
            }
            break;
    }
    return line;
}

nlohmann::ordered_json RunRecording::SumLine(long frame, uint64_t sum) {
    nlohmann::ordered_json line;
    line["f"] = frame;
    // Text of fixed width: 255 becomes 00000000000000ff.
    line["sum"] = fmt::format("{:016x}", sum);
    return line;
}

nlohmann::ordered_json RunRecording::EndLine(long frame, const std::string& exit) {
    nlohmann::ordered_json line;
    line["f"] = frame;
    line["end"] = exit;
    return line;
}

std::optional<RunRecording> RunRecording::Load(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = fmt::format("{}: cannot be read", path);
        return std::nullopt;
    }
    return Read(in, path, why);
}

std::optional<RunRecording> RunRecording::Read(std::istream& in, const std::string& name, std::string& why) {
    // The header holds the starting preferences (at most 1 MB, a little more once escaped).
    constexpr JsonLimits kLineLimits{.maxBytes = size_t{8} << 20, .maxDepth = 16};
    RunRecording recording;
    std::string text;
    long lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.empty()) continue;
        auto fault = [&](const std::string& what) {
            why = fmt::format("{}:{}: {}", name, lineNumber, what);
            return std::nullopt;
        };
        // A run that was killed may end in half a line; everything before it still plays.
        BoundedJson::Fault parseFault;
        const std::optional<nlohmann::json> parsed = BoundedJson::Parse(text, kLineLimits, parseFault);
        if (!parsed || !parsed->is_object()) {
            if (in.peek() == EOF && lineNumber > 1) break;
            return fault(parsed ? "not a JSON object" : "not a JSON object (" + parseFault.ToString() + ")");
        }
        const nlohmann::json& line = *parsed;
        try {
            if (lineNumber == 1) {
                if (line.value("wrecklot", "") != "run") return fault("not a Wrecklot run recording");
                const nlohmann::json version = line.value("version", nlohmann::json(0));
                if (IntegerIn(version, kVersion, kVersion) != kVersion) return fault(fmt::format("recording version {} (this game reads {})", version.dump(), kVersion));
                if (!line.contains("seed") || !line["seed"].is_number_unsigned()) return fault("a seed that is not a whole number from 0");
                recording.seed = line["seed"].get<uint64_t>();
                if (const std::string settingsFault = SettingsFault(line.value("settings", nlohmann::json())); !settingsFault.empty()) {
                    return fault(settingsFault);
                }
                recording.settings = nlohmann::ordered_json::parse(line["settings"].dump());
                recording.prefs = line.value("prefs", "");
                continue;
            }
            const std::optional<long> frame = IntegerIn(line.value("f", nlohmann::json()), 0, kMaxFrame);
            if (!frame) return fault("a frame that is not a whole number from 0 to 2^40");
            if (line.contains("sum")) {
                const std::string hex = line["sum"].get<std::string>();
                uint64_t sum = 0;
                const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), sum, 16);
                if (hex.empty() || error != std::errc() || end != hex.data() + hex.size()) return fault("a checksum that is not hexadecimal");
                recording.sums[*frame] = sum;
            } else if (line.contains("end")) {
                recording.endFrame = *frame;
                recording.exit = line["end"].get<std::string>();
            } else {
                std::optional<Event> event = ReadEvent(line, why);
                if (!event) return fault(why);
                recording.events[*frame].push_back(*event);
            }
        } catch (const nlohmann::json::exception& error) {
            return fault(fmt::format("a line the recording cannot hold ({})", error.what()));
        }
    }
    if (lineNumber == 0) {
        why = fmt::format("{}: empty", name);
        return std::nullopt;
    }
    return recording;
}

}  // namespace wl
