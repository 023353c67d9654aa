#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What became of a file the game handed to the player (Platform::exportFile).
struct FileExport {
    bool ok = false;
    // Where it went, for the player: the path written, or the name of a download.
    std::string where;
    std::string error;      // why not, when not ok
    bool download = false;  // handed to the browser's download, which says where it goes
};

// Files the game writes for the player to take away, on a desktop or beside the store.
namespace documents {

// A name the game made itself: letters, digits, '.', '-' and '_', not starting with '.',
// at most 128 characters. Nothing else is ever joined to a folder.
bool isPlainFileName(std::string_view name);

// The documents folder that a user-dirs.dirs text names (its XDG_DOCUMENTS_DIR line,
// "$HOME/Path" or "/Path"); none when the text names none, or names it otherwise.
std::optional<std::filesystem::path> xdgDocumentsFolder(std::string_view userDirs,
                                                        const std::filesystem::path& home);

// Where a desktop puts the player's files: the XDG documents folder when it is there (from
// $XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), else the home folder;
// none without a home.
std::optional<std::filesystem::path> desktopFolder();

// Writes `contents` to folder/fileName through a temporary file renamed into place, so a
// failed write never leaves half a file under the name. A name that is not plain is refused.
FileExport write(const std::filesystem::path& folder, const std::string& fileName,
                 const std::string& contents);

}  // namespace documents
}  // namespace engine
