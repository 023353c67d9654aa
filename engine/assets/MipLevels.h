#pragma once

#include <vector>

#include "engine/assets/Texture.h"

namespace engine {

// The mipmap chain below a power-of-two image, made on the CPU (off the drawing thread, where
// the GPU driver's own generation would stall a frame): level 1 (half size) down to 1 x 1,
// each pixel the mean of the four below it. Premultiplied pixels average correctly. Empty for
// an image whose sides are not both powers of two.
std::vector<PixelData> mipLevels(const PixelData& base);

}  // namespace engine
