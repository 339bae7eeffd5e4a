#pragma once
// FileManager: named texts kept in the preferences store (the save record lives under
// "Wrecklot.dat"). Every operation logs the path the name would have in the app's data folder.

#include <filesystem>
#include <string>
#include <string_view>

namespace wl {

class FileManager {
public:
    /// Stores `a_FileContents` under the key `a_FileName`; always true.
    static bool WriteToFile(std::string_view a_FileName, std::string_view a_FileContents);
    /// Sets `result` to the text under `a_FileName` (empty when there is none); always true.
    static bool LoadFromFile(std::string_view a_FileName, std::string& result);
    /// Deletes the file of that name in the data folder. Only a plain file name is accepted (no
    /// folders, no "..", nothing absolute); anything else, or a failed deletion, is logged.
    static void DeleteFile(std::string_view a_FileName);

    /// The app's persistent data folder: the folder of the preferences file.
    static std::filesystem::path DataFolder();
    static std::string FullPath(std::string_view a_FileName);
};

}  // namespace wl
