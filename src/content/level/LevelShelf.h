#pragma once
// LevelShelf: the level files a start registers, read and checked side by side before the
// registration asks for them (a file takes a few tenths of a millisecond to parse and check, and
// a start reads eleven, one after the other on a single core). The registration then takes each
// file's result in its own order, so the fault that stops a start is the one it always was.

#include "content/level/LevelFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wl {

class LevelShelf {
public:
    /// Reads every file in `paths` (side by side where there are threads), each once however
    /// often it is listed.
    static LevelShelf ReadAhead(std::vector<std::filesystem::path> paths);
    /// The file's reading, as LevelFile::Read gives it: from the shelf as many times as the file
    /// was listed when it was read ahead, else read now.
    std::optional<LevelFile> Take(const std::filesystem::path& path, std::string& error);
    /// Reads `path` from `shelf` when there is one, else straight from the file.
    static std::optional<LevelFile> Read(LevelShelf* shelf, const std::filesystem::path& path, std::string& error);

private:
    struct Entry {
        std::filesystem::path path;
        std::optional<LevelFile> level;
        std::string error;
        size_t left = 1;  // takes the shelf still answers from this reading
    };
    std::vector<Entry> entries_;
};

}  // namespace wl
