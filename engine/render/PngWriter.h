#pragma once

#include <string>

#include "engine/assets/Texture.h"

namespace engine {

// Writes premultiplied pixels (top row first) as a PNG with straight alpha. False, with the
// reason in error, when the file cannot be written.
bool writePng(const PixelData& pixels, const std::string& path, std::string* error = nullptr);

}  // namespace engine
