/*
 * Feeds hand-built SDL events to a translator that turns mouse and finger events into pointer
 * phases, and checks the phase and position of each result. The translator remembers the touch in
 * progress, so one object serves a whole list of events and their order is part of the case.
 * Positions come out in drawable pixels for both mouse and fingers. Keys go through a separate
 * static mapping that keeps no such state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform/sdl/SdlInput.h"

namespace engine::test {
namespace {

// The defaults describe a press on a real mouse; passing SDL_TOUCH_MOUSEID as `which` imitates the
// mouse events SDL makes from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

struct Step {
    SDL_Event event;
    // Empty when the event must produce no input at all.
    std::optional<PointerInput> expected;
};

void expectTranslations(const SdlInput::Sizes& sizes, const std::vector<Step>& steps) {
    SdlInput input;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        const auto got = input.translate(steps[i].event, sizes);
        // ASSERT, because the lines below read both optionals. A mismatch ends the list here,
        // which is right since later steps depend on the state left by earlier ones.
        ASSERT_EQ(got.has_value(), steps[i].expected.has_value());
        if (!got) continue;
        EXPECT_EQ(got->phase, steps[i].expected->phase);
        EXPECT_FLOAT_EQ(got->x, steps[i].expected->x);
        EXPECT_FLOAT_EQ(got->y, steps[i].expected->y);
    }
}

// Window width and height, then drawable width and height. They are equal here, so mouse positions
// pass through unchanged.
constexpr SdlInput::Sizes kPlain{480, 720, 480, 720};
constexpr SdlInput::Sizes kHiDpi{240, 360, 480, 720};  // two pixels per window unit

// The same kind of motion event gives Hover, then Moved, then Hover again, depending on whether a
// press is in progress.
TEST(SdlInput, MouseHoverPressDragReleaseBecomeTouchPhases) {
    expectTranslations(
        kPlain,
        {
            {mouseMotion(100, 100), PointerInput{TouchPhase::Hover, 100, 100}},
            {mouseButton(SDL_MOUSEBUTTONDOWN, 240, 360), PointerInput{TouchPhase::Began, 240, 360}},
            {mouseMotion(250, 370), PointerInput{TouchPhase::Moved, 250, 370}},
            {mouseButton(SDL_MOUSEBUTTONUP, 250, 370), PointerInput{TouchPhase::Ended, 250, 370}},
            {mouseMotion(260, 380), PointerInput{TouchPhase::Hover, 260, 380}},
        });
}

// Mouse events come in window units and are multiplied by 480 / 240 = 2, so a press at 120, 180
// lands at 240, 360 and a drag of one unit covers two pixels.
TEST(SdlInput, MouseOnAHiDpiWindowArrivesInDrawablePixels) {
    expectTranslations(
        kHiDpi,
        {
            {mouseButton(SDL_MOUSEBUTTONDOWN, 120, 180), PointerInput{TouchPhase::Began, 240, 360}},
            {mouseMotion(121, 181), PointerInput{TouchPhase::Moved, 242, 362}},
            {mouseButton(SDL_MOUSEBUTTONUP, 121, 181), PointerInput{TouchPhase::Ended, 242, 362}},
        });
}

// Taking the mouse events SDL makes from a finger would turn one finger into two touches. The last
// release is from the real left button and is still ignored, because no earlier press in the list
// started a touch.
TEST(SdlInput, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    expectTranslations(
        kPlain, {
                    {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), std::nullopt},
                    {mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT), std::nullopt},
                    {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                     std::nullopt},
                    {mouseMotion(20, 20, SDL_TOUCH_MOUSEID), std::nullopt},
                    {mouseButton(SDL_MOUSEBUTTONUP, 20, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                     std::nullopt},
                    {mouseButton(SDL_MOUSEBUTTONUP, 20, 20), std::nullopt},  // no press to end
                });
}

// Fractions are scaled by the drawable size: 0.25 of 480 is 120 and 0.75 of 720 is 540. The touch
// belongs to finger 7 until that finger lifts, so neither the moves nor the release of finger 8
// affect it.
TEST(SdlInput, FirstFingerMakesTheTouchAtNormalisedPositionsOthersAreIgnored) {
    expectTranslations(
        kHiDpi,
        {
            {finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7), PointerInput{TouchPhase::Began, 240, 360}},
            {finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8), std::nullopt},
            {finger(SDL_FINGERMOTION, 0.2f, 0.2f, 8), std::nullopt},
            {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), std::nullopt},  // the mouse waits its turn
            {finger(SDL_FINGERMOTION, 0.25f, 0.75f, 7), PointerInput{TouchPhase::Moved, 120, 540}},
            {finger(SDL_FINGERUP, 0.1f, 0.1f, 8), std::nullopt},
            {finger(SDL_FINGERUP, 0.25f, 0.75f, 7), PointerInput{TouchPhase::Ended, 120, 540}},
        });
}

TEST(SdlInput, CancelEndsATouchInProgressWhereItWasLastSeen) {
    SdlInput input;
    EXPECT_FALSE(input.cancel());
    input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 40), kPlain);
    // The move makes the last known place 35, 45 instead of 30, 40. Since cancel() is given no
    // event, it can only answer from what the translator remembered.
    input.translate(mouseMotion(35, 45), kPlain);
    const auto ended = input.cancel();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(ended->x, 35);
    EXPECT_FLOAT_EQ(ended->y, 45);
    EXPECT_FALSE(input.touching());
    // The release that follows belongs to no touch.
    EXPECT_FALSE(input.translate(mouseButton(SDL_MOUSEBUTTONUP, 35, 45), kPlain));
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    // Derived from the type so that the two fields agree, as they do in events SDL makes itself.
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The mapping sees one event at a time, so "once per press" rests on the event's repeat field and
// on ignoring key releases, not on a record of the keys held down.
TEST(SdlInput, KeysTheGameUsesArriveOncePerPress) {
    const struct {
        SDL_Event event;
        std::optional<Key> key;
    } cases[] = {
        {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), Key::Escape},
        {keyEvent(SDL_KEYDOWN, SDLK_AC_BACK), Key::Escape},  // a phone's back button
        {keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE), Key::Backspace},
        {keyEvent(SDL_KEYDOWN, SDLK_RETURN), Key::Enter},
        {keyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), Key::Enter},
        {keyEvent(SDL_KEYDOWN, SDLK_m), Key::M},
        {keyEvent(SDL_KEYDOWN, SDLK_F11), Key::F11},
        {keyEvent(SDL_KEYDOWN, SDLK_a), std::nullopt},
        {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1), std::nullopt},  // held: a repeat
        {keyEvent(SDL_KEYUP, SDLK_ESCAPE), std::nullopt},
        {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SdlInput::key(cases[i].event), cases[i].key);
    }
}

}  // namespace
}  // namespace engine::test
