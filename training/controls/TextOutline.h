#pragma once

// A dark outline for a text on the pitch: copies of the field in a dark colour, moved a
// little in eight directions, drawn beneath it. Bright green and red read on the green
// pitch and over the figures with it. The glyphs are baked once and shared by the copies.

#include <array>
#include <cstdint>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace training {

class TextOutline {
  public:
    static constexpr std::uint32_t COLOR = 0x0C140E;
    static constexpr float WIDTH = 2.5f;
    static constexpr std::size_t COPIES = 8;
    // The copies' name: what a player reads is the field, once (the driver lists it once).
    static constexpr const char* NAME = "textOutline";

    // Builds the copies of `field` as it is (text, font, size, box, alignment, place) and puts
    // them into `parent` just beneath it, or on top of `parent` when the field is not its child
    // (a parent drawn beneath the field's own).
    TextOutline(engine::Sprite& parent, const engine::TextField& field, float width = WIDTH,
                std::uint32_t color = COLOR);

    // The copies follow a new text of their field.
    void setText(const std::string& text);
    const std::array<engine::TextFieldPtr, COPIES>& copies() const { return copies_; }

  private:
    std::array<engine::TextFieldPtr, COPIES> copies_;
};

}  // namespace training
