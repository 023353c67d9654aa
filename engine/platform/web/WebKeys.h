#pragma once

#include <optional>
#include <string_view>

#include "engine/events/KeyboardEvent.h"

namespace engine {

// A browser's keydown (its `key` value and flags) as one of the game's keys. Held keys do not
// repeat, and a key pressed with Ctrl, Alt or Meta is the browser's shortcut, not the game's.
// F11 stays the browser's: it makes the page fill the screen itself.
struct WebKeyPress {
    std::string_view key;
    bool repeat = false;
    bool ctrl = false, alt = false, meta = false;
};

std::optional<Key> gameKey(const WebKeyPress& press);

}  // namespace engine
