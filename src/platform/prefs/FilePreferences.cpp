#include "platform/prefs/FilePreferences.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace wl {
namespace {

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool FsyncPath(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

fs::path FilePreferences::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "wrecklot";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "wrecklot";
    return fs::current_path() / "wrecklot-data";
}

FilePreferences::FilePreferences(fs::path folder) : folder_(std::move(folder)), file_(folder_ / "prefs.json") {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) {
        Log::Error("preferences: cannot create folder '{}': {}; progress will not be saved", folder_.string(), error.message());
        writable_ = false;
    }
    fs::path backup = file_;
    backup += ".bak";
    if (fs::exists(file_, error)) {
        if (TryLoad(file_)) return;
        MoveAside(file_, "it is not a readable preferences file");
    }
    if (fs::exists(backup, error)) {
        if (TryLoad(backup)) {
            Log::Warning("preferences: restored from the backup '{}'", backup.string());
            dirty_ = true;  // write a fresh main file from it
            return;
        }
        MoveAside(backup, "it is not a readable preferences file");
    }
}

FilePreferences::~FilePreferences() {
    if (dirty_) Flush();
}

bool FilePreferences::TryLoad(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("preferences: cannot open '{}'", path.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json root = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("preferences: '{}' is not a JSON object", path.string());
        return false;
    }
    values_.clear();
    Json foreign = Json::object();
    for (auto& [key, value] : root.items()) {
        if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
            value.get<int64_t>() <= std::numeric_limits<int>::max()) {
            values_[key] = static_cast<int>(value.get<int64_t>());
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            // Not ours to judge: keep it as it is so nothing is lost when the file is written again.
            Log::Warning("preferences: '{}' in '{}' is neither a 32-bit integer nor a string; kept as it is", key,
                         path.string());
            foreign[key] = value;
        }
    }
    foreign_ = foreign.empty() ? std::string() : foreign.dump();
    return true;
}

void FilePreferences::MoveAside(const fs::path& path, const std::string& why) {
    fs::path aside = path;
    aside += ".broken-" + Timestamp();
    for (int n = 1; fs::exists(aside); ++n) {
        aside = path;
        aside += ".broken-" + Timestamp() + "-" + std::to_string(n);
    }
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
        Log::Error("preferences: '{}' is unusable ({}) and could not be moved aside: {}; it will not be written over",
                   path.string(), why, error.message());
        writable_ = false;
        return;
    }
    Log::Error("preferences: '{}' is unusable ({}); moved aside to '{}'", path.string(), why, aside.string());
}

void FilePreferences::Flush() {
    if (!dirty_) return;
    if (!writable_) return;
    Json root = foreign_.empty() ? Json::object() : Json::parse(foreign_, nullptr, false);
    if (!root.is_object()) root = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            root[key] = *number;
        } else {
            root[key] = std::get<std::string>(value);
        }
    }
    const std::string text = root.dump(1, '\t');

    fs::path temp = file_;
    temp += ".tmp";
    fs::path backup = file_;
    backup += ".bak";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("preferences: cannot write '{}': {}", temp.string(), std::strerror(errno));
        return;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) {
        Log::Error("preferences: writing '{}' failed: {}", temp.string(), std::strerror(errno));
        return;
    }
    std::error_code error;
    // The current main file is complete (it was written this way), so it becomes the backup.
    if (fs::exists(file_, error)) fs::rename(file_, backup, error);
    if (error) {
        Log::Error("preferences: cannot keep '{}' as the backup: {}", file_.string(), error.message());
        return;
    }
    fs::rename(temp, file_, error);
    if (error) {
        Log::Error("preferences: cannot move '{}' into place: {}", temp.string(), error.message());
        return;
    }
    FsyncPath(folder_, O_RDONLY | O_DIRECTORY);
    dirty_ = false;
#ifdef __EMSCRIPTEN__
    // In a browser the folder is IndexedDB's (the page's pre.js mounts it), which holds the
    // files only once synced; the page queues the sync so no save is lost to a sync in flight.
    EM_ASM({
        if (Module.wreckSyncStorage) Module.wreckSyncStorage();
    });
#endif
}

}  // namespace wl
