#include "engine/platform/StoreFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace engine::storeFile {
namespace {

namespace fs = std::filesystem;

// errno as text; unlike strerror, safe on any thread.
std::string lastError() {
    return std::error_code(errno, std::generic_category()).message();
}

std::optional<std::string> writeAndSync(const fs::path& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return "cannot create '" + path.string() + "' (" + lastError() + ")";
    std::optional<std::string> error;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() &&
                    std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    if (!ok) error = "cannot write '" + path.string() + "' (" + lastError() + ")";
    if (std::fclose(f) != 0 && ok)
        error = "cannot close '" + path.string() + "' (" + lastError() + ")";
    return error;
}

// Makes the renames themselves durable; failure here loses nothing already written.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> replace(const fs::path& path, const std::string& text) {
    const fs::path tmp = path.string() + ".tmp";
    const fs::path bak = path.string() + ".bak";
    const fs::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) return "cannot create the folder '" + folder.string() + "' (" + ec.message() + ")";
    }
    if (auto error = writeAndSync(tmp, text)) {
        fs::remove(tmp, ec);
        return error;
    }
    // With PATH renamed to PATH.bak and PATH.tmp not yet in place, a reader finds only the
    // backup, which is the previous good version.
    if (fs::exists(path, ec) && std::rename(path.c_str(), bak.c_str()) != 0) {
        std::string why = "cannot keep the backup '" + bak.string() + "' (" + lastError() + ")";
        fs::remove(tmp, ec);
        return why;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        return "cannot rename '" + tmp.string() + "' into place (" + lastError() + ")";
    syncFolder(folder);
    return std::nullopt;
}

}  // namespace engine::storeFile
