// The preferences store on any file: loading never crashes, a file it cannot read is moved aside
// intact, and whatever it loads survives a save and a second load unchanged.
#include "platform/core/Log.h"
#include "platform/prefs/FilePreferences.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // In memory where there is a tmpfs: every input is saved with fsync, which a disk makes slow.
    static const fs::path folder = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                   ("wrecklot-fuzz-prefs-" + std::to_string(::getpid()));
    static const bool quiet = (wl::Log::SetSink([](wl::LogLevel, std::string_view) {}), true);
    (void)quiet;
    wl::Log::ClearErrors();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / "prefs.json", std::ios::binary) << text;

    std::map<std::string, wl::MemoryPreferences::Value, std::less<>> loaded;
    {
        wl::FilePreferences prefs(folder);
        loaded = prefs.values();
        if (!fs::exists(folder / "prefs.json")) {
            // Refused: it must sit aside byte for byte.
            bool kept = false;
            for (const auto& entry : fs::directory_iterator(folder)) kept = kept || ReadAll(entry.path()) == text;
            if (!kept) std::abort();
        }
        prefs.SetInt("fuzz.marker", 1);
        prefs.Flush();
        if (prefs.dirty()) std::abort();
    }
    wl::FilePreferences again(folder);
    loaded["fuzz.marker"] = 1;
    if (again.values() != loaded) std::abort();
    return 0;
}
