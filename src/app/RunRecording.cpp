#include "app/RunRecording.h"

#include "platform/input/Key.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>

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

/// The line's event, or nothing with `why` set.
std::optional<RunRecording::Event> ReadEvent(const nlohmann::json& line, std::string& why) {
    using Event = RunRecording::Event;
    // The key present decides the event, tested in this order; a line with none of them throws at
    // the lookup of "in", which Load reports as a fault. The contains tests must come first,
    // because subscripting a const object with a missing key is undefined.
    if (line.contains("dt")) {
        const float dt = line["dt"].get<float>();
        if (!(dt > 0.0f && dt <= 1.0f)) {
            why = "a frame time outside (0, 1] s";
            return std::nullopt;
        }
        return Event{.kind = Event::Kind::FrameTime, .dt = dt};
    }
    if (line.contains("focus")) return Event{.kind = Event::Kind::Focus, .focus = line["focus"].get<bool>()};
    if (line.contains("ad")) return Event{.kind = Event::Kind::AdClose};
    const std::optional<Kind> kind = FeedKind(line.at("in").get<std::string>());
    if (!kind) {
        why = "an unknown feed '" + line["in"].get<std::string>() + "'";
        return std::nullopt;
    }
    Input::Fed fed{*kind};
    // Key lines carry no id or position and screen lines no id, so an absent field reads as zero
    // instead of failing the line.
    fed.id = line.value("id", 0);
    fed.position = {line.value("x", 0.0f), line.value("y", 0.0f)};
    if (line.contains("key")) {
        const std::optional<Key> key = KeyFromName(line["key"].get<std::string>());
        if (!key) {
            why = "an unknown key";
            return std::nullopt;
        }
        fed.key = *key;
    }
    return Event{.kind = Event::Kind::Feed, .fed = fed};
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
    std::ifstream in(path);
    if (!in) {
        why = fmt::format("{}: cannot be read", path);
        return std::nullopt;
    }
    RunRecording recording;
    std::string text;
    long lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.empty()) continue;
        // The argument may be why itself, as after a failed ReadEvent: format builds the whole new
        // string before the assignment, so the old text can still be read.
        auto fault = [&](const std::string& what) {
            why = fmt::format("{}:{}: {}", path, lineNumber, what);
            return std::nullopt;
        };
        // A run that was killed may end in half a line; everything before it still plays.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            if (in.peek() == EOF && lineNumber > 1) break;
            return fault("not a JSON object");
        }
        try {
            if (lineNumber == 1) {
                if (line.value("wrecklot", "") != "run") return fault("not a Wrecklot run recording");
                if (line.value("version", 0) != kVersion) return fault(fmt::format("recording version {} (this game reads {})", line.value("version", 0), kVersion));
                recording.seed = line.at("seed").get<uint64_t>();
                // The line is a plain json and settings an ordered_json, so the value crosses over
                // as text. Its keys arrive sorted, since the plain type holds them that way.
                recording.settings = nlohmann::ordered_json::parse(line.at("settings").dump());
                recording.prefs = line.value("prefs", "");
                continue;
            }
            const long frame = line.at("f").get<long>();
            // Refusing negative frames also keeps endFrame's -1 free to mean that no end line was
            // read.
            if (frame < 0) return fault("a negative frame");
            if (line.contains("sum")) {
                const std::string hex = line["sum"].get<std::string>();
                uint64_t sum = 0;
                const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), sum, 16);
                // from_chars stops at the first character that is no hex digit, so "9c1z" would
                // pass as 9c1 if the end pointer were not compared. Empty text and values over 64
                // bits come back as errors.
                if (error != std::errc() || end != hex.data() + hex.size()) return fault("a checksum that is not hexadecimal");
                recording.sums[frame] = sum;
            } else if (line.contains("end")) {
                recording.endFrame = frame;
                recording.exit = line["end"].get<std::string>();
            } else {
                std::optional<Event> event = ReadEvent(line, why);
                if (!event) return fault(why);
                // Events of one frame keep their file order, which the replay follows.
                recording.events[frame].push_back(*event);
            }
        } catch (const nlohmann::json::exception& error) {
            return fault(fmt::format("a line the recording cannot hold ({})", error.what()));
        }
    }
    if (lineNumber == 0) {
        why = fmt::format("{}: empty", path);
        return std::nullopt;
    }
    return recording;
}

}  // namespace wl
