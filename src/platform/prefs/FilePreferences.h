#pragma once
// FilePreferences: the store kept in <folder>/prefs.json, one flat JSON object of key to integer
// or string.
//
// Writing is atomic: a temporary file is written and fsynced, the current good file becomes
// prefs.json.bak, the temporary file is renamed over prefs.json and the folder is fsynced. So the
// folder always holds a complete main file or a complete .bak.
//
// Reading never loses anything: a main file that is missing or cannot be parsed falls back to the
// .bak; a file that cannot be parsed is moved aside as prefs.json.broken-<UTC timestamp> and logged
// (never deleted). Members of another type (floats, objects) are kept as they are and written back.
//
// In a browser the folder lives in IndexedDB (mounted by the page); each flush is then synced to it.

#include "platform/prefs/MemoryPreferences.h"

#include <filesystem>
#include <string>

namespace wl {

class FilePreferences : public MemoryPreferences {
public:
    /// Opens (and creates if needed) the folder and loads the best good copy.
    explicit FilePreferences(std::filesystem::path folder);
    ~FilePreferences() override;

    void Flush() override;
    bool dirty() const override { return dirty_; }

    const std::filesystem::path& file() const { return file_; }
    /// The default folder: $XDG_DATA_HOME/wrecklot, else ~/.local/share/wrecklot.
    static std::filesystem::path DefaultFolder();

protected:
    void Changed() override { dirty_ = true; }

private:
    bool TryLoad(const std::filesystem::path& path);
    void MoveAside(const std::filesystem::path& path, const std::string& why);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::string foreign_;  // members of other types, as a JSON object text, written back unchanged
    bool dirty_ = false;
    bool writable_ = true;
};

}  // namespace wl
