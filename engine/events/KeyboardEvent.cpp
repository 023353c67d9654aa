/*
 * Converts keys to names and back, with keyName as the one source of the spellings that keyNamed
 * matches and keyNames lists.
 */
#include "engine/events/KeyboardEvent.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// A new key must be added here as well as in keyName, or keyNamed will not find it.
constexpr Key kKeys[] = {Key::Escape, Key::Backspace, Key::Enter, Key::M, Key::F11};

bool sameLetters(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const char* keyName(Key key) {
    switch (key) {
        case Key::Escape:
            return "Escape";
        case Key::Backspace:
            return "Backspace";
        case Key::Enter:
            return "Enter";
        case Key::M:
            return "M";
        case Key::F11:
            return "F11";
    }
    return "";
}

std::optional<Key> keyNamed(std::string_view name) {
    for (const Key k : kKeys) {
        if (sameLetters(name, keyName(k))) return k;
    }
    return std::nullopt;
}

std::string keyNames() {
    std::string names;
    for (const Key k : kKeys) {
        if (!names.empty()) names += ", ";
        names += keyName(k);
    }
    return names;
}

}  // namespace engine
