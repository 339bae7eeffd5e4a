// The run recording's reader (--replay) on any text: it never crashes or throws, a refused
// recording gets a message naming the file, and an accepted one, written out again line by line
// through the writer, reads back to the same lines.
#include "app/RunRecording.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// The recording as the writer would put it down.
std::string Written(const wl::RunRecording& recording) {
    using wl::RunRecording;
    std::string text = RunRecording::HeaderLine(recording.seed, recording.settings, recording.prefs).dump() + "\n";
    auto sum = recording.sums.begin();
    for (const auto& [frame, events] : recording.events) {
        for (; sum != recording.sums.end() && sum->first < frame; ++sum) text += RunRecording::SumLine(sum->first, sum->second).dump() + "\n";
        for (const RunRecording::Event& event : events) text += RunRecording::EventLine(frame, event).dump() + "\n";
    }
    for (; sum != recording.sums.end(); ++sum) text += RunRecording::SumLine(sum->first, sum->second).dump() + "\n";
    if (recording.endFrame >= 0) text += RunRecording::EndLine(recording.endFrame, recording.exit).dump() + "\n";
    return text;
}

std::optional<wl::RunRecording> Read(const std::string& text, std::string& why) {
    std::istringstream in(text);
    return wl::RunRecording::Read(in, "Fuzz.wlrun", why);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<wl::RunRecording> recording = Read(text, why);
    if (!recording) {
        if (why.rfind("Fuzz.wlrun", 0) != 0) std::abort();
        return 0;
    }
    const std::string once = Written(*recording);
    std::string whyAgain;
    const std::optional<wl::RunRecording> again = Read(once, whyAgain);
    if (!again || Written(*again) != once) std::abort();
    return 0;
}
