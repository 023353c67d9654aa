#pragma once

// A dark outline for a text on the pitch: the field draws its letters again beneath them in a
// dark colour, moved a little in eight directions. Bright green and red read on the green
// pitch and over the figures with it.

#include <cstdint>

#include "engine/display/TextField.h"

namespace training {

struct TextOutline {
    static constexpr std::uint32_t COLOR = 0x0C140E;
    static constexpr float WIDTH = 2.5f;

    static void apply(engine::TextField& field, float width = WIDTH, std::uint32_t color = COLOR) {
        field.setOutline(width, color);
    }
};

}  // namespace training
