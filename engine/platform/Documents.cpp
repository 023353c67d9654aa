/*
 * Chooses the folder for the player's files and writes an export into it. desktopFolder() takes
 * the home and configuration folders from the environment and hands the user-dirs text to
 * xdgDocumentsFolder(), which only parses and leaves the check that the folder exists to its
 * caller. write() checks the name, fills a temporary file and renames it over the target, and
 * reports the outcome in the returned FileExport.
 */
#include "engine/platform/Documents.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine::documents {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxNameLength = 128;
// A user-dirs file is a few lines; anything larger is not one.
constexpr std::streamsize kMaxUserDirsBytes = 64 * 1024;

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

std::optional<fs::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    // An empty or relative value counts as unset, so the result does not depend on the working
    // directory.
    if (value == nullptr || *value != '/') return std::nullopt;
    return fs::path(value);
}

std::string readSmallFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text(static_cast<std::size_t>(kMaxUserDirsBytes), '\0');
    in.read(text.data(), kMaxUserDirsBytes);
    // gcount() is what was really read, so the zero padding beyond it goes; longer files are cut
    // at the limit.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

}  // namespace

bool isPlainFileName(std::string_view name) {
    // With no leading dot and no slash among the characters below, "..", "a/b" and "/a" are all
    // refused.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    });
}

std::optional<fs::path> xdgDocumentsFolder(std::string_view userDirs, const fs::path& home) {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    std::istringstream lines{std::string(userDirs)};
    for (std::string line; std::getline(lines, line);) {
        const auto start = line.find_first_not_of(" \t");
        // The key must come first after blanks, so a line commented out with '#' is passed over.
        if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
        const std::string rest = line.substr(start + kKey.size());
        const auto end = rest.find('"');
        // The first line with the key decides: if its value cannot be used, later lines are not
        // tried.
        if (end == std::string::npos) return std::nullopt;
        // The search for '$' below starts at position 1, so "$HOME/Docs" passes and "$HOME/$USER"
        // is refused.
        const std::string value = rest.substr(0, end);
        // The two forms the file may use; no other expansion or escape is read.
        if (value.find('\\') != std::string::npos || value.find('$', 1) != std::string::npos)
            return std::nullopt;
        if (value == "$HOME" || value == "$HOME/") return home;
        // Dropping the six characters of "$HOME/" turns "$HOME/Docs" into "Docs", joined to home.
        if (value.starts_with("$HOME/")) return home / value.substr(6);
        if (value.starts_with("/")) return fs::path(value);
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<fs::path> desktopFolder() {
    const auto home = environmentPath("HOME");
    if (!home) return std::nullopt;
    const fs::path config = environmentPath("XDG_CONFIG_HOME").value_or(*home / ".config");
    const auto named = xdgDocumentsFolder(readSmallFile(config / "user-dirs.dirs"), *home);
    if (named && isDirectory(*named)) return named;
    // The folder user-dirs names by default, when the file is missing.
    if (!named && isDirectory(*home / "Documents")) return *home / "Documents";
    // Also the answer when user-dirs names a folder that does not exist; Documents is not tried
    // then.
    return home;
}

FileExport write(const fs::path& folder, const std::string& fileName, const std::string& contents) {
    FileExport out;
    if (!isPlainFileName(fileName)) {
        out.error = "the name \"" + fileName.substr(0, 40) + "\" is not a plain file name";
        return out;
    }
    const fs::path target = folder / fileName;
    // The leading dot keeps this name apart from every name isPlainFileName() accepts, and the
    // same folder lets rename() replace the target in one step.
    const fs::path temporary = folder / ("." + fileName + ".part");
    out.where = target.string();
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (f == nullptr) {
        out.error =
            "cannot create a file in " + folder.string() + " (" + std::strerror(errno) + ")";
        return out;
    }
    bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size() &&
              std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    // Saved now because fclose() may change errno.
    const int writeError = errno;
    if (std::fclose(f) != 0) ok = false;
    if (ok && std::rename(temporary.c_str(), target.c_str()) == 0) {
        out.ok = true;
        return out;
    }
    out.error =
        "cannot write " + target.string() + " (" + std::strerror(ok ? errno : writeError) + ")";
    std::error_code ec;
    fs::remove(temporary, ec);
    return out;
}

}  // namespace engine::documents
