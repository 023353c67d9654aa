/*
 * Reads a whole file as raw bytes and turns each failure it detects into an empty optional with a
 * message that starts with the path.
 */
#include "engine/platform/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path,
                                                       std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<std::uint8_t>> {
        if (error != nullptr) *error = path + ": " + why;
        return std::nullopt;
    };
    // A folder opens like a file here, and reading it then throws: refuse it first.
    std::error_code ec;
    // A path that cannot be examined gives false here, and the open below then reports the reason.
    if (std::filesystem::is_directory(path, ec)) return fail("cannot open (is a folder)");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Taken before the message is built, since allocating a string may change errno.
        const int reason = errno;
        return fail(std::string("cannot open (") + std::strerror(reason) + ")");
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) {
        return fail(std::string("read error (") + e.what() + ")");
    }
    if (in.bad()) return fail("read error");
    // An empty file gives an empty vector, which is not the same as none.
    return bytes;
}

}  // namespace engine
