#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The whole of a file, for decoders that parse from memory. None when it cannot be opened or
// read, with "PATH: cannot open (reason)" or "PATH: read error" in error when given.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::string* error);

}  // namespace engine
