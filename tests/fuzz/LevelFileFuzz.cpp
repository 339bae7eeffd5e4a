// The level reader on any text: it never crashes or throws, and a refused file always gets a
// message that names it.
#include "content/level/LevelFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<wl::LevelFile> level = wl::LevelFile::Parse(text, "Fuzz.json", error);
    if (!level && error.rfind("Fuzz.json: ", 0) != 0) std::abort();
    if (level && (level->cars.empty() || level->cars.size() > wl::LevelFile::kMaxCars ||
                  level->walls.size() > wl::LevelFile::kMaxWalls)) {
        std::abort();
    }
    return 0;
}
