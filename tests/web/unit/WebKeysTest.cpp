/*
 * Runs a table of browser key presses through gameKey() and compares each result with the game's
 * key, or with nullopt where the press must be left to the browser.
 */
#include <gtest/gtest.h>

#include "engine/platform/web/WebKeys.h"

namespace engine {
namespace {

TEST(WebKeys, ABrowserKeyBecomesTheGamesKeyOnlyWhenItIsOneAndUnmodified) {
    struct Case {
        const char* what;
        WebKeyPress press;
        std::optional<Key> key;
    };
    // After the key's name the flags stand in the order held repeat, Ctrl, Alt, Cmd, and those
    // left out are off. Shift has no flag: it shows only in the name, as "M" instead of "m".
    const Case cases[] = {
        {"Escape backs out", {"Escape"}, Key::Escape},
        {"a phone's back key is Escape", {"GoBack"}, Key::Escape},
        {"Backspace", {"Backspace"}, Key::Backspace},
        {"Enter", {"Enter"}, Key::Enter},
        {"m mutes", {"m"}, Key::M},
        {"so does M with Shift or Caps Lock", {"M"}, Key::M},
        {"a held key repeats nothing", {"Escape", true}, std::nullopt},
        {"Ctrl+M is the browser's", {"m", false, true}, std::nullopt},
        {"Alt+Enter is the browser's", {"Enter", false, false, true}, std::nullopt},
        {"Cmd+M is the browser's", {"m", false, false, false, true}, std::nullopt},
        {"F11 stays the browser's full screen", {"F11"}, std::nullopt},
        {"a letter the game has no use for", {"x"}, std::nullopt},
        {"the key's name is matched whole", {"Esc"}, std::nullopt},
        {"no key value", {""}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(gameKey(c.press), c.key) << c.what;
}

}  // namespace
}  // namespace engine
