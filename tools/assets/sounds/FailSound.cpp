// A failure: the muted trombone's four descending steps (A, G#, G, then a long F# that wobbles
// and sags), each note's plunger opening and closing: "wah, wah, wah, waaah". 2.1 s.
#include "sounds/Loop.h"
#include "sounds/Mixing.h"
#include "sounds/SoundMakers.h"
#include "sounds/Tail.h"
#include "sounds/Voices.h"

namespace assets::sound {

Sound makeFailSound() {
    struct Step {
        double start, seconds;
        int midi;
    };
    constexpr Step STEPS[] = {{0.0, 0.28, 57}, {0.34, 0.28, 56}, {0.68, 0.28, 55}, {1.02, 0.8, 54}};
    Signal dry(framesOf(1.95));
    for (const Step& s : STEPS) {
        addInto(dry, mutedBrassNote(s.midi, s.seconds), framesOf(s.start), 0.6f);
        addInto(dry, mutedBrassNote(s.midi - 12, s.seconds), framesOf(s.start), 0.25f);
    }
    return mono(withRoom(dry, 0.4, 0.5, 0.6f, 0.25));
}

}  // namespace assets::sound
