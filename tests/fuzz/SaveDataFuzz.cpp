// The save record's reader on any text: it never crashes, and a record it accepts reads back from
// its own JSON unchanged.
#include "core/SaveData.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (wl::Log::SetSink([](wl::LogLevel, std::string_view) {}), true);
    (void)quiet;
    wl::Log::ClearErrors();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    wl::SaveData record;
    if (!record.LoadFromJson(text)) return 0;
    wl::SaveData again;
    if (!again.LoadFromJson(record.ToJson()) || again.ToJson() != record.ToJson()) std::abort();
    return 0;
}
