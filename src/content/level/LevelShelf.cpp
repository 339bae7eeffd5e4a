#include "content/level/LevelShelf.h"

#include "platform/core/ParallelWork.h"

#include <algorithm>
#include <numeric>
#include <system_error>
#include <utility>

namespace wl {

LevelShelf LevelShelf::ReadAhead(std::vector<std::filesystem::path> paths) {
    LevelShelf shelf;
    for (std::filesystem::path& path : paths) {
        auto same = std::find_if(shelf.entries_.begin(), shelf.entries_.end(), [&path](const Entry& entry) { return entry.path == path; });
        if (same != shelf.entries_.end()) {
            ++same->left;
            continue;
        }
        Entry& entry = shelf.entries_.emplace_back();
        entry.path = std::move(path);
    }
    // The biggest files go first, so the last job to start is a small one and no helper is left
    // with a big file while the others wait for it. A file that cannot be sized goes last; its
    // reading reports why.
    std::vector<uintmax_t> sizes(shelf.entries_.size(), 0);
    for (size_t i = 0; i < sizes.size(); ++i) {
        std::error_code failure;
        const uintmax_t size = std::filesystem::file_size(shelf.entries_[i].path, failure);
        sizes[i] = failure ? 0 : size;
    }
    std::vector<size_t> order(shelf.entries_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&sizes](size_t a, size_t b) { return sizes[a] > sizes[b]; });
    // Each job fills only its own entry; Read reports its faults in the entry, it does not throw.
    ParallelWork::Run(order.size(), [&shelf, &order](size_t i) {
        Entry& entry = shelf.entries_[order[i]];
        entry.level = LevelFile::Read(entry.path, entry.error);
    });
    return shelf;
}

std::optional<LevelFile> LevelShelf::Take(const std::filesystem::path& path, std::string& error) {
    for (Entry& entry : entries_) {
        if (entry.left == 0 || entry.path != path) continue;
        // The last taker gets the reading itself, any before it a copy.
        if (--entry.left > 0) {
            error = entry.error;
            return entry.level;
        }
        error = std::move(entry.error);
        return std::move(entry.level);
    }
    return LevelFile::Read(path, error);
}

std::optional<LevelFile> LevelShelf::Read(LevelShelf* shelf, const std::filesystem::path& path, std::string& error) {
    return shelf ? shelf->Take(path, error) : LevelFile::Read(path, error);
}

}  // namespace wl
