/*
 * Maps a key to the same action a tap would cause. Keys for the current screen go through
 * pressIfThere, which asks ButtonReach whether the button can be pressed now and logs the reason
 * if not; the others act on Main or the platform directly.
 */
#include "training/Keyboard.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "training/Main.h"
#include "training/controls/ButtonBase.h"
#include "training/controls/ButtonReach.h"

namespace training {

namespace {

void pressIfThere(const std::shared_ptr<ButtonBase>& button, engine::Key key) {
    // A screen may offer no such button, and the key is then ignored without a log line.
    if (!button) return;
    const ButtonReach reach = ButtonReach::of(*button);
    if (!reach.pressable()) {
        engine::Log::trace(std::string("key ") + engine::keyName(key) + ": its button is " +
                           reach.whyNot());
        return;
    }
    button->press();
}

}  // namespace

void Keyboard::keyDown(Main& main, engine::Key key) {
    Screen* screen = main.currentScreen();
    switch (key) {
        case engine::Key::Escape:
        case engine::Key::Backspace:
            if (screen != nullptr) pressIfThere(screen->backButton(), key);
            return;
        case engine::Key::Enter:
            if (screen != nullptr) pressIfThere(screen->firstButton(), key);
            return;
        case engine::Key::M:
            main.toggleSound();
            return;
        case engine::Key::F11:
            main.platform().setFullscreen(!main.platform().fullscreen());
            return;
    }
}

}  // namespace training
