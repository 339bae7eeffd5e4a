#pragma once
// FilePreferences: the store kept in <folder>/prefs.json, one flat JSON object of key to integer
// or string.
//
// Saving keeps a complete main file in place at every instant, so a kill at any moment loses at
// most the changes since the last save:
//   1. the text goes to a new temporary file (created exclusively, never through a link), fsynced;
//   2. the current main file is hard-linked (or, where links are refused, copied) to prefs.json.bak;
//   3. one rename puts the temporary file over prefs.json, and the folder is fsynced.
// A save that fails removes its temporary file, keeps the last good file, logs once per kind of
// failure and is retried after a growing pause (a read-only or full folder must not cost a write
// and a log line every frame).
//
// Loading never loses anything and never trusts the file: a complete temporary file left by a
// kill between steps 1 and 3 is newer than the main file and wins (the save is finished then);
// a main file that cannot be read (not JSON, not an object, larger than kMaxFileBytes, nested
// deeper than kMaxDepth, a link) is moved aside as prefs.json.broken-<UTC timestamp> (never
// deleted) and the .bak takes over. Members of another type (floats, objects, integers beyond
// 32 bits) are kept as they are and written back.
//
// In a browser the folder lives in IndexedDB (mounted by the page); each flush is then synced to it.

#include "platform/prefs/MemoryPreferences.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace wl {

class FilePreferences : public MemoryPreferences {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// The game's own file is a few KB; anything near this is not one of ours.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;
    static constexpr int kMaxDepth = 64;
    /// Pauses between attempts after a failed save: doubling from the first to the last.
    static constexpr std::chrono::milliseconds kFirstRetry{500};
    static constexpr std::chrono::milliseconds kLastRetry{30000};

    /// Opens (and creates if needed) the folder and loads the newest good copy. `clock` times the
    /// retries (steady clock if empty).
    explicit FilePreferences(std::filesystem::path folder, Clock clock = {});
    /// Saves what is pending, retry pause or not: it is the last chance.
    ~FilePreferences() override;

    void Flush() override;
    bool dirty() const override { return dirty_; }

    const std::filesystem::path& file() const { return file_; }
    /// The default folder: $XDG_DATA_HOME/wrecklot, else ~/.local/share/wrecklot.
    static std::filesystem::path DefaultFolder();

protected:
    void Changed() override { dirty_ = true; }

private:
    // Each takes the folder as an open descriptor, so no name in it is looked up twice.
    void Load(int dir);
    /// Reads `name` into the store; false with `why` set if it is not a readable preferences file.
    bool TryLoad(int dir, const std::string& name, std::string& why);
    void MoveAside(int dir, const std::string& name, const std::string& why);
    /// Puts the complete temporary file `temp` in place of the main file, the old one becoming
    /// the backup. Empty on success, else what failed.
    std::string Commit(int dir, const std::string& temp);
    void BackUpMain(int dir);
    std::string Text() const;
    /// Empty on success, else the kind of failure ("cannot create a temporary file: ...").
    std::string Save();
    void Failed(const std::string& kind);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    Clock clock_;
    std::map<std::string, std::string, std::less<>> foreign_;  // key -> JSON text of a member not ours
    bool dirty_ = false;
    bool writable_ = true;
    unsigned sequence_ = 0;  // makes each temporary file's name unique within the process
    // After a failed save: when to try again, the pause after that, what was already logged.
    std::optional<std::chrono::steady_clock::time_point> retryAt_;
    std::chrono::milliseconds retryPause_ = kFirstRetry;
    std::set<std::string> reported_;
    int failures_ = 0;
    bool backupWarned_ = false;
};

}  // namespace wl
