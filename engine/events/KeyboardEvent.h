#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/events/EventDispatcher.h"

namespace engine {

// The keys a shell reports: the ones a game played with a pointer has a use for. A phone's
// own back button arrives as Escape.
enum class Key { Escape, Backspace, Enter, M, F11 };

// "Escape", "Backspace", "Enter", "M", "F11".
const char* keyName(Key key);
// The key of a name, in any case; none for a name that is no key here.
std::optional<Key> keyNamed(std::string_view name);
// The names, comma-separated, for messages.
std::string keyNames();

// Event type "keyDown", dispatched by the platform at the start of a step, after that step's
// touches. Held keys do not repeat.
struct KeyboardEvent : Event {
    static constexpr const char* KEY_DOWN = "keyDown";
    explicit KeyboardEvent(Key key) : Event(KEY_DOWN), key(key) {}

    Key key;
};

}  // namespace engine
