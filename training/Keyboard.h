#pragma once

#include "engine/events/KeyboardEvent.h"

namespace training {

class Main;

// What the desktop's keys do: Escape and Backspace press the current screen's back button
// (the pause button in a match), Enter its one obvious first button ("PLAY", "PLAY AGAIN"),
// each only while a tap could press it; M toggles the sound as the sound button does; F11
// toggles full screen.
class Keyboard {
  public:
    static void keyDown(Main& main, engine::Key key);
};

}  // namespace training
