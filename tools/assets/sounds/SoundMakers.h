#pragma once

#include "sounds/SoundTypes.h"

namespace assets::sound {

// One function per delivered sound; each synthesises it from nothing but its own seed.

Sound makeWhistle();           // referee's pea whistle, one blast
Sound makeKick(int which);     // 1 a firm pass, 2 a hard strike, 3 a soft inside-foot pass
Sound makeClick();             // button press
Sound makeWinJingle();         // a mission is done
Sound makeFailSound();         // descending muted brass
Sound makeApplause();          // a crowd clapping, swelling and dying away
Sound makeHighscoreFanfare();  // brass fanfare for a new best score

// Loops: the last frame runs into the first.
Sound makeCrowdLoop();  // stadium crowd murmur, stereo
Sound makeMusicLoop();  // 16 bars of upbeat music, stereo

}  // namespace assets::sound
