#include "platform/prefs/FilePreferences.h"

#include "platform/core/Log.h"
#include "platform/prefs/BoundedJson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace wl {
namespace {

constexpr const char* kMain = "prefs.json";
constexpr const char* kBackup = "prefs.json.bak";
// Temporary files: a save in progress, and the backup link made just before it is committed.
constexpr std::string_view kTempPrefix = "prefs.json.tmp";
constexpr std::string_view kBackupTempPrefix = "prefs.json.bak.tmp";

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string Error() {
    return std::strerror(errno);
}

// The open data folder; every name in it is reached through this descriptor.
class FolderHandle {
public:
    explicit FolderHandle(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~FolderHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

bool Exists(int dir, const std::string& name) {
    struct stat info {};
    return ::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// The whole of a regular file of at most `maxBytes`, never through a link (a FIFO or device would
// stall or flood the reader).
std::optional<std::string> ReadSmallFile(int dir, const std::string& name, size_t maxBytes, std::string& why) {
    why.clear();
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a link, and links in the data folder are never followed"
                             : "it cannot be opened: " + Error();
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        why = fmt::format("it is larger than {} bytes", maxBytes);
    } else {
        text.resize(maxBytes + 1);
        size_t filled = 0;
        while (filled < text.size()) {
            const ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = "it cannot be read: " + Error();
                break;
            }
            if (n == 0) break;
            filled += static_cast<size_t>(n);
        }
        if (filled > maxBytes) why = fmt::format("it is larger than {} bytes", maxBytes);
        text.resize(filled);
    }
    ::close(fd);
    if (!why.empty()) return std::nullopt;
    return text;
}

// Writes `text` to a new file `name`; the file is complete and on disk when this returns empty.
// A partial file is removed. Never writes through a link or over an existing file (`taken` then).
std::string WriteNewFile(int dir, const std::string& name, std::string_view text, bool* taken = nullptr) {
    const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (taken) *taken = fd < 0 && errno == EEXIST;
    if (fd < 0) return "cannot create a temporary file: " + Error();
    std::string failure;
    size_t written = 0;
    while (written < text.size() && failure.empty()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = "cannot write a temporary file: " + Error();
        if (n > 0) written += static_cast<size_t>(n);
    }
    if (failure.empty() && ::fsync(fd) != 0) failure = "cannot write a temporary file to disk: " + Error();
    if (::close(fd) != 0 && failure.empty()) failure = "cannot write a temporary file: " + Error();
    if (!failure.empty()) ::unlinkat(dir, name.c_str(), 0);
    return failure;
}

// The file as a JSON object, or nothing with `why` set.
std::optional<Json> ReadObject(int dir, const std::string& name, std::string& why) {
    const std::optional<std::string> text = ReadSmallFile(dir, name, FilePreferences::kMaxFileBytes, why);
    if (!text) return std::nullopt;
    BoundedJson::Fault fault;
    std::optional<Json> root = BoundedJson::Parse(
        *text, JsonLimits{.maxBytes = FilePreferences::kMaxFileBytes, .maxDepth = FilePreferences::kMaxDepth}, fault);
    if (!root) {
        why = "not valid JSON: " + fault.ToString();
    } else if (!root->is_object()) {
        why = "not a JSON object";
        root.reset();
    }
    return root;
}

std::string Quote(std::string_view text) {
    // Stored strings come from the game; a byte that is not UTF-8 must not stop the save.
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

fs::path FilePreferences::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "wrecklot";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "wrecklot";
    return fs::current_path() / "wrecklot-data";
}

FilePreferences::FilePreferences(fs::path folder, Clock clock)
    : folder_(std::move(folder)), file_(folder_ / kMain), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
    std::error_code error;
    fs::create_directories(folder_, error);
    const FolderHandle dir(folder_);
    if (dir.fd() < 0) {
        Log::Error("preferences: cannot open folder '{}': {}; progress will not be saved", folder_.string(),
                   error ? error.message() : Error());
        writable_ = false;
        return;
    }
    Load(dir.fd());
}

FilePreferences::~FilePreferences() {
    retryAt_.reset();
    Flush();
}

void FilePreferences::Load(int dir) {
    std::vector<std::string> temps;
    std::vector<std::string> leftovers;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(kTempPrefix)) temps.push_back(name);
        if (name.starts_with(kBackupTempPrefix)) leftovers.push_back(name);
    }
    // A complete temporary file is a save that a kill stopped before its rename, so it is newer than
    // the main file: the newest one wins. The others are older saves or partial writes of ours.
    auto modified = [dir](const std::string& name) {
        struct stat info {};
        ::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW);
        return std::pair(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    };
    std::sort(temps.begin(), temps.end(),
              [&](const std::string& a, const std::string& b) { return modified(a) > modified(b); });
    std::optional<std::string> loadedTemp;
    for (const std::string& temp : temps) {
        std::string why;
        if (!loadedTemp && TryLoad(dir, temp, why)) {
            loadedTemp = temp;
        } else {
            if (!why.empty()) Log::Warning("preferences: removing '{}', an unfinished save ({})", temp, why);
            leftovers.push_back(temp);
        }
    }
    if (loadedTemp) {
        // Finishing the save puts the main file's name on the new one: a main file that is not ours
        // must go aside first, never under the backup's name where a later save would replace it.
        std::string why;
        if (Exists(dir, kMain) && !ReadObject(dir, kMain, why)) MoveAside(dir, kMain, why);
        if (const std::string failure = Commit(dir, *loadedTemp); failure.empty()) {
            Log::Warning("preferences: finished a save that was interrupted ('{}')", *loadedTemp);
        } else {
            Log::Warning("preferences: loaded the interrupted save '{}' but {}", *loadedTemp, failure);
            dirty_ = true;
        }
    }
    for (const std::string& name : leftovers) ::unlinkat(dir, name.c_str(), 0);
    if (loadedTemp) return;

    std::string why;
    if (Exists(dir, kMain)) {
        if (TryLoad(dir, kMain, why)) return;
        MoveAside(dir, kMain, why);
    }
    if (Exists(dir, kBackup)) {
        if (TryLoad(dir, kBackup, why)) {
            Log::Warning("preferences: restored from the backup '{}'", (folder_ / kBackup).string());
            dirty_ = true;  // write a fresh main file from it
            return;
        }
        MoveAside(dir, kBackup, why);
    }
}

bool FilePreferences::TryLoad(int dir, const std::string& name, std::string& why) {
    const std::optional<Json> root = ReadObject(dir, name, why);
    if (!root) return false;
    std::map<std::string, Value, std::less<>> values;
    std::map<std::string, std::string, std::less<>> foreign;
    for (const auto& [key, value] : root->items()) {
        // Unsigned first: read as signed, 18446744073709551615 would come back as -1.
        if (value.is_number_unsigned() && value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}) {
            values.emplace(key, static_cast<int>(value.get<uint64_t>()));
        } else if (value.is_number_integer() && !value.is_number_unsigned() &&
                   value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                   value.get<int64_t>() <= std::numeric_limits<int>::max()) {
            values.emplace(key, static_cast<int>(value.get<int64_t>()));
        } else if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else {
            // Not ours to judge: keep it as it is so nothing is lost when the file is written again.
            foreign.emplace(key, value.dump(-1, ' ', false, Json::error_handler_t::replace));
        }
    }
    if (!foreign.empty()) {
        Log::Warning(
            "preferences: {} member(s) of '{}' (first '{}') are neither 32-bit integers nor strings; kept as they are",
            foreign.size(), name, foreign.begin()->first);
    }
    values_ = std::move(values);
    foreign_ = std::move(foreign);
    return true;
}

void FilePreferences::MoveAside(int dir, const std::string& name, const std::string& why) {
    std::string aside = name + ".broken-" + Timestamp();
    for (int n = 1; Exists(dir, aside); ++n) aside = name + ".broken-" + Timestamp() + "-" + std::to_string(n);
    if (::renameat(dir, name.c_str(), dir, aside.c_str()) != 0) {
        Log::Error("preferences: '{}' is unusable ({}) and could not be moved aside: {}; it will not be written over",
                   (folder_ / name).string(), why, Error());
        writable_ = false;
        return;
    }
    Log::Error("preferences: '{}' is unusable ({}); moved aside to '{}'", (folder_ / name).string(), why,
               (folder_ / aside).string());
}

void FilePreferences::BackUpMain(int dir) {
    if (!Exists(dir, kMain)) return;
    // A link to the current main file, renamed over the backup: both steps leave every file complete.
    const std::string link = fmt::format("{}-{}-{}", kBackupTempPrefix, ::getpid(), ++sequence_);
    std::string failure;
    if (::linkat(dir, kMain, dir, link.c_str(), 0) != 0) {
        // Some file systems have no hard links: copy instead.
        std::string why;
        const std::optional<std::string> text = ReadSmallFile(dir, kMain, kMaxFileBytes, why);
        failure = text ? WriteNewFile(dir, link, *text) : "cannot read the main file: " + why;
    }
    if (failure.empty() && ::renameat(dir, link.c_str(), dir, kBackup) != 0) failure = "cannot rename it: " + Error();
    // Gone after the rename, unless the backup already was this very file: a rename between two
    // links to one file does nothing and leaves both.
    ::unlinkat(dir, link.c_str(), 0);
    if (!failure.empty() && !backupWarned_) {
        backupWarned_ = true;
        Log::Warning("preferences: cannot keep a backup of '{}' ({}); saving without one", file_.string(), failure);
    }
}

std::string FilePreferences::Commit(int dir, const std::string& temp) {
    BackUpMain(dir);
    if (::renameat(dir, temp.c_str(), dir, kMain) != 0) return "cannot move the temporary file into place: " + Error();
    ::fsync(dir);
    return {};
}

std::string FilePreferences::Text() const {
    // Written by hand, in key order: building a JSON object of many keys costs more than the save.
    std::string out = "{";
    bool first = true;
    auto member = [&](std::string_view key, std::string_view value) {
        out += first ? "\n\t" : ",\n\t";
        first = false;
        out += Quote(key);
        out += ": ";
        out += value;
    };
    auto foreign = foreign_.begin();
    for (const auto& [key, value] : values_) {
        for (; foreign != foreign_.end() && foreign->first <= key; ++foreign) {
            if (foreign->first != key) member(foreign->first, foreign->second);  // a value of ours replaces it
        }
        if (const int* number = std::get_if<int>(&value)) {
            member(key, std::to_string(*number));
        } else {
            member(key, Quote(std::get<std::string>(value)));
        }
    }
    for (; foreign != foreign_.end(); ++foreign) member(foreign->first, foreign->second);
    out += first ? "}" : "\n}";
    return out;
}

std::string FilePreferences::Save() {
    const std::string text = Text();
    if (text.size() > kMaxFileBytes) {
        // It could not be read back: keep the last good file instead.
        return fmt::format("the preferences would take {} bytes, more than the {} a file may hold", text.size(),
                           kMaxFileBytes);
    }
    const FolderHandle dir(folder_);
    if (dir.fd() < 0) return "cannot open the folder: " + Error();
    std::string temp;
    std::string failure;
    // A name that is taken (by a planted link, say) is never reused: the next one is tried.
    for (int attempt = 0; attempt < 4; ++attempt) {
        temp = fmt::format("{}-{}-{}", kTempPrefix, ::getpid(), ++sequence_);
        bool taken = false;
        failure = WriteNewFile(dir.fd(), temp, text, &taken);
        if (!taken) break;
    }
    if (!failure.empty()) return failure;
    failure = Commit(dir.fd(), temp);
    if (!failure.empty()) ::unlinkat(dir.fd(), temp.c_str(), 0);
    return failure;
}

void FilePreferences::Flush() {
    if (!dirty_ || !writable_) return;
    if (retryAt_ && clock_() < *retryAt_) return;
    const std::string failure = Save();
    if (!failure.empty()) {
        Failed(failure);
        return;
    }
    if (failures_ > 0) Log::Info("preferences: saved '{}' again after {} failed attempt(s)", file_.string(), failures_);
    dirty_ = false;
#ifdef __EMSCRIPTEN__
    // In a browser the folder is IndexedDB's (the page's pre.js mounts it), which holds the
    // files only once synced; the page queues the sync so no save is lost to a sync in flight.
    EM_ASM({
        if (Module.wreckSyncStorage) Module.wreckSyncStorage();
    });
#endif
    retryAt_.reset();
    retryPause_ = kFirstRetry;
    reported_.clear();
    failures_ = 0;
}

void FilePreferences::Failed(const std::string& kind) {
    ++failures_;
    if (reported_.insert(kind).second) {
        Log::Error("preferences: saving '{}' failed: {}; the last good file is kept and the save will be retried",
                   file_.string(), kind);
    }
    retryAt_ = clock_() + retryPause_;
    retryPause_ = std::min(retryPause_ * 2, kLastRetry);
}

}  // namespace wl
