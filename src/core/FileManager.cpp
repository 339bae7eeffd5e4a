/*
 * Reads and writes named texts through the current world's preferences, while deletion acts on a
 * real file in the folder beside the preferences file. The path logged by a read or write is built
 * for the log alone; the name itself is the key.
 */
#include "core/FileManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/FilePreferences.h"

#include <system_error>

namespace wl {
namespace {

// Refusing both separators on every platform keeps the joined path directly inside the data
// folder.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

std::filesystem::path FileManager::DataFolder() {
    // A store that is not file-backed has no folder to report, so the default one stands in.
    if (auto* file = dynamic_cast<FilePreferences*>(&World::Current().preferences())) return file->file().parent_path();
    return FilePreferences::DefaultFolder();
}

std::string FileManager::FullPath(std::string_view a_FileName) { return (DataFolder() / std::string(a_FileName)).string(); }

bool FileManager::WriteToFile(std::string_view a_FileName, std::string_view a_FileContents) {
    Log::Info("[FILE] WriteToFile {}", FullPath(a_FileName));
    World::Current().preferences().SetString(a_FileName, a_FileContents);
    return true;
}

bool FileManager::LoadFromFile(std::string_view a_FileName, std::string& result) {
    Log::Info("[FILE] LoadFromFile {}", FullPath(a_FileName));
    result = World::Current().preferences().GetString(a_FileName, "");
    return true;
}

void FileManager::DeleteFile(std::string_view a_FileName) {
    if (!IsPlainFileName(a_FileName)) {
        Log::Error("Failed to delete {} with exception {}", a_FileName, "not a plain file name of the data folder");
        return;
    }
    const std::string path = FullPath(a_FileName);
    // With an error code, a file that does not exist is no error, so nothing is logged for it.
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) Log::Error("Failed to delete {} with exception {}", path, error.message());
}

}  // namespace wl
