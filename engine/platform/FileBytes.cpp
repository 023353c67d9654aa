#include "engine/platform/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path,
                                                       std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int reason = errno;
        if (error != nullptr) *error = path + ": cannot open (" + std::strerror(reason) + ")";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error != nullptr) *error = path + ": read error";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
