#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::storeFile {

// Puts text in place of the file at path so that a crash at any moment leaves the old version
// or the new one whole: PATH.tmp is written and synced, the current PATH becomes PATH.bak,
// PATH.tmp is renamed over PATH and the folder is synced. Missing parent folders are made.
// Returns what went wrong, or none when the text is on the device. It logs nothing and touches
// nothing but those files, so any thread may call it (one at a time for one path).
std::optional<std::string> replace(const std::filesystem::path& path, const std::string& text);

}  // namespace engine::storeFile
