#include "content/level/LevelShelf.h"

#include "platform/core/ParallelWork.h"

#include <utility>

namespace wl {

LevelShelf LevelShelf::ReadAhead(std::vector<std::filesystem::path> paths) {
    LevelShelf shelf;
    shelf.entries_.resize(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) shelf.entries_[i].path = std::move(paths[i]);
    // Each job fills only its own entry; Read reports its faults in the entry, it does not throw.
    ParallelWork::Run(shelf.entries_.size(), [&shelf](size_t i) {
        Entry& entry = shelf.entries_[i];
        entry.level = LevelFile::Read(entry.path, entry.error);
    });
    return shelf;
}

std::optional<LevelFile> LevelShelf::Take(const std::filesystem::path& path, std::string& error) {
    for (Entry& entry : entries_) {
        if (entry.taken || entry.path != path) continue;
        entry.taken = true;
        error = std::move(entry.error);
        return std::move(entry.level);
    }
    return LevelFile::Read(path, error);
}

std::optional<LevelFile> LevelShelf::Read(LevelShelf* shelf, const std::filesystem::path& path, std::string& error) {
    return shelf ? shelf->Take(path, error) : LevelFile::Read(path, error);
}

}  // namespace wl
