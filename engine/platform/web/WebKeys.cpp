#include "engine/platform/web/WebKeys.h"

namespace engine {

std::optional<Key> gameKey(const WebKeyPress& press) {
    if (press.repeat || press.ctrl || press.alt || press.meta) return std::nullopt;
    // "GoBack" is a phone's or a remote's back key.
    if (press.key == "Escape" || press.key == "GoBack") return Key::Escape;
    if (press.key == "Backspace") return Key::Backspace;
    if (press.key == "Enter") return Key::Enter;
    if (press.key == "m" || press.key == "M") return Key::M;
    return std::nullopt;
}

}  // namespace engine
