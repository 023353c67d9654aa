#pragma once

#include <string>

#include "engine/display/Geometry.h"

namespace training {

class ButtonBase;

// Whether a tap at a button's centre would press it now, and why not: the driver's `press`
// and the keyboard ask the same question. A button still sliding in from its parked place,
// or one a screen has lifted out of the way, is not there to press.
struct ButtonReach {
    engine::Point centre;    // canvas units
    bool shown = false;      // it and everything holding it are visible, on the render engine
    bool touchable = false;  // it and everything holding it take touches; the button is enabled
    bool onCanvas = false;   // its centre lies on the canvas the device shows

    bool pressable() const { return shown && touchable && onCanvas; }
    // Where the button is and what keeps it from being pressed, e.g. "at (320, -140), above
    // the canvas"; empty when it can be pressed.
    std::string whyNot() const;

    static ButtonReach of(const ButtonBase& button);
};

}  // namespace training
