// A mission done: a quick rising arpeggio on bells (D, F#, A, D), landing on a held D major
// chord of bells and soft brass, with a sparkle of high notes over it. 1.9 s.
#include "sounds/Loop.h"
#include "sounds/Mixing.h"
#include "sounds/SoundMakers.h"
#include "sounds/Tail.h"
#include "sounds/Voices.h"

namespace assets::sound {

Sound makeWinJingle() {
    constexpr double GAP = 0.075;  // between the arpeggio's notes
    Signal dry(framesOf(1.4));
    const int arpeggio[] = {74, 78, 81, 86};
    for (int k = 0; k < 4; ++k) addInto(dry, bellNote(arpeggio[k], 0.12), framesOf(k * GAP), 0.5f);
    const double landing = 4 * GAP;
    for (const int midi : {74, 78, 81, 86}) {
        addInto(dry, bellNote(midi, 0.5), framesOf(landing), 0.3f);
        addInto(dry, brassNote(midi - 12, 0.55, 0.004), framesOf(landing), 0.18f);
    }
    const int sparkle[] = {93, 90, 98, 93};
    for (int k = 0; k < 4; ++k)
        addInto(dry, bellNote(sparkle[k], 0.05), framesOf(landing + 0.12 + k * 0.06), 0.12f);
    return mono(withRoom(dry, 0.6, 0.4, 0.9f, 0.5));
}

}  // namespace assets::sound
