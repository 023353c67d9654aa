#pragma once

#include <cstdint>

// Colours shared by every picture, so the figures, the diagrams of the instructions and the
// menus agree. 0xRRGGBB.
namespace assets::palette {

// The user's side: royal-blue shirts, white shorts.
constexpr std::uint32_t TEAM_SHIRT = 0x1E5BD8;
constexpr std::uint32_t TEAM_SHORTS = 0xFFFFFF;
// Defenders: high-visibility bibs (with stripes, so they differ by pattern too).
constexpr std::uint32_t BIB = 0xFF8A00;
constexpr std::uint32_t BIB_STRIPE = 0xFFE135;
// The marker of the user's own figure.
constexpr std::uint32_t MARKER = 0xFFD21F;

// Pitch stripes.
constexpr std::uint32_t GRASS_LIGHT = 0x5DB23A;
constexpr std::uint32_t GRASS_DARK = 0x4E9F31;

// Menus: button face, button label green, outline of the lettering.
constexpr std::uint32_t UI_GREEN = 0x38761D;
constexpr std::uint32_t UI_GREEN_BRIGHT = 0x58B12F;
constexpr std::uint32_t UI_OUTLINE = 0x17340C;
constexpr std::uint32_t GOLD = 0xF5C519;

}  // namespace assets::palette
