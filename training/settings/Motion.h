#pragma once

#include "training/settings/Settings.h"

namespace training {

// How long a slide of the menus takes: no time at all when the player asked for less motion,
// so buttons, titles and overlays appear where they come to rest.
struct Motion {
    static double seconds(double slide) { return Settings::reducedMotion() ? 0 : slide; }
};

}  // namespace training
