// The menu and match music: 16 bars in D major at 135 beats a minute (28.4 s), four on the
// floor, an offbeat pluck, a pad, an octave bass and a lead tune from bar 5. Everything is
// laid on a circle of samples: a note or tail that runs past the last bar sounds at the start,
// the delay and reverb run around it, so the last frame leads into the first like any other.
#include <cmath>
#include <vector>

#include "sounds/Drums.h"
#include "sounds/Loop.h"
#include "sounds/Mixing.h"
#include "sounds/Random.h"
#include "sounds/Reverb.h"
#include "sounds/SoundMakers.h"
#include "sounds/Voices.h"

namespace assets::sound {
namespace {

constexpr int STEP = 4900;  // one sixteenth at 135 bpm, exactly: 44100 * 60 / 135 / 4
constexpr int BAR = 16 * STEP;
constexpr int BARS = 16;
constexpr std::int64_t LENGTH = std::int64_t{BARS} * BAR;
constexpr double STEP_SECONDS = static_cast<double>(STEP) / RATE;

// I - V - vi - IV, twice; vi - IV - I - V for the middle; then I - V - vi - IV to lead home.
struct Chord {
    int bass;      // MIDI note of the bass root
    int triad[3];  // the pluck's voicing, around D4
};
constexpr Chord D{38, {62, 66, 69}}, A{45, {61, 64, 69}}, Bm{47, {62, 66, 71}}, G{43, {62, 67, 71}};
constexpr Chord PROGRESSION[BARS] = {D, A, Bm, G, D, A, Bm, G, Bm, G, D, A, D, A, Bm, G};

// The tune, in eighths of its bar.
struct Note {
    int bar, eighth, eighths, midi;
};
const std::vector<Note>& tune() {
    static const std::vector<Note> notes = [] {
        // Four bars of the main phrase, the answer over the middle chords, and the phrase
        // again, its last bar a run that climbs back into the top of the loop.
        const std::vector<Note> phrase = {
            {0, 0, 2, 74}, {0, 2, 1, 76}, {0, 3, 1, 78}, {0, 4, 2, 81}, {0, 6, 2, 78},
            {1, 0, 3, 76}, {1, 3, 1, 73}, {1, 4, 2, 69}, {1, 6, 2, 73}, {2, 0, 2, 74},
            {2, 2, 1, 73}, {2, 3, 1, 71}, {2, 4, 2, 74}, {2, 6, 2, 78},
        };
        const std::vector<Note> answer = {
            {0, 0, 1, 78}, {0, 1, 1, 78}, {0, 2, 2, 79}, {0, 4, 2, 81}, {0, 6, 2, 78},
            {1, 0, 2, 79}, {1, 2, 2, 78}, {1, 4, 2, 76}, {1, 6, 2, 74}, {2, 0, 1, 74},
            {2, 1, 1, 76}, {2, 2, 2, 78}, {2, 4, 2, 81}, {2, 6, 1, 78}, {2, 7, 1, 76},
            {3, 0, 4, 76}, {3, 4, 2, 73}, {3, 6, 2, 76},
        };
        std::vector<Note> all;
        const auto add = [&](const std::vector<Note>& part, int fromBar) {
            for (Note n : part) all.push_back({n.bar + fromBar, n.eighth, n.eighths, n.midi});
        };
        add(phrase, 4);
        add({{3, 0, 3, 79}, {3, 3, 1, 78}, {3, 4, 4, 76}}, 4);
        add(answer, 8);
        add(phrase, 12);
        add({{3, 0, 2, 79},
             {3, 2, 1, 78},
             {3, 3, 1, 76},
             {3, 4, 1, 78},
             {3, 5, 1, 79},
             {3, 6, 2, 81}},
            12);
        return all;
    }();
    return notes;
}

std::int64_t at(int bar, int step) {
    return std::int64_t{bar} * BAR + std::int64_t{step} * STEP;
}

// A stereo bus; pan -1 left to 1 right, at equal power.
struct Bus {
    Signal left = Signal(LENGTH), right = Signal(LENGTH);
    void add(const Signal& s, std::int64_t where, float gain, double pan) {
        const double angle = (pan + 1) * PI / 4;
        addInto(left, s, where, gain * static_cast<float>(std::cos(angle)), true);
        addInto(right, s, where, gain * static_cast<float>(std::sin(angle)), true);
    }
};

void drums(Bus& bus, Signal& send) {
    Random random(0xd2d2);
    const Signal kick = kickDrum(), snare = snareDrum(random), clap = handClap(random);
    const Signal closed[] = {hiHat(random, false), hiHat(random, false), hiHat(random, false)};
    const Signal open = hiHat(random, true), crash = crashCymbal(random);
    constexpr float HAT_ACCENT[4] = {0.9f, 0.45f, 0.65f, 0.45f};
    for (int bar = 0; bar < BARS; ++bar) {
        const bool full = bar >= 4;    // claps from the tune's entry
        const bool lifted = bar >= 8;  // open hats in the second half
        const bool fill = bar == BARS - 1, pickup = bar == 7;
        for (int step = 0; step < 16; ++step) {
            const std::int64_t t = at(bar, step);
            if (step % 4 == 0) bus.add(kick, t, 0.65f, 0);
            if (step == 4 || step == 12) {
                bus.add(snare, t, 0.55f, 0.05);
                addInto(send, snare, t, 0.25f, true);
                if (full) bus.add(clap, t, 0.4f, -0.1);
            }
            if (fill && step >= 13) bus.add(snare, t, 0.25f + 0.1f * (step - 12), 0.05);
            if (pickup && step >= 14) bus.add(snare, t, 0.3f, 0.05);
            if (lifted && step % 4 == 2) {
                bus.add(open, t, 0.22f, 0.3);
            } else {
                bus.add(closed[(bar + step) % 3], t, 0.3f * HAT_ACCENT[step % 4], 0.3);
            }
        }
    }
    for (const int bar : {0, 8}) {
        bus.add(crash, at(bar, 0), 0.35f, -0.35);
        addInto(send, crash, at(bar, 0), 0.1f, true);
    }
}

void bass(Bus& bus) {
    constexpr int OCTAVES[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int bar = 0; bar < BARS; ++bar)
        for (int e = 0; e < 8; ++e) {
            const Signal note = bassNote(PROGRESSION[bar].bass + OCTAVES[e], 1.6 * STEP_SECONDS);
            bus.add(note, at(bar, 2 * e), 0.45f, 0);
        }
}

void chords(Bus& bus, Signal& send) {
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& c = PROGRESSION[bar];
        for (int i = 0; i < 3; ++i) {
            const double pan = (i - 1) * 0.45;
            // The offbeat pluck: on the "and" of every beat.
            const Signal pluck = pluckNote(c.triad[i], 0.8 * STEP_SECONDS);
            for (const int step : {2, 6, 10, 14}) {
                bus.add(pluck, at(bar, step), 0.16f, pan);
                addInto(send, pluck, at(bar, step), 0.05f, true);
            }
            // The pad holds the bar an octave lower.
            const Signal pad = padNote(c.triad[i] - 12, 16 * STEP_SECONDS);
            bus.add(pad, at(bar, 0), 0.09f, -pan);
            addInto(send, pad, at(bar, 0), 0.04f, true);
        }
    }
}

void lead(Bus& bus, Signal& send) {
    Signal line(LENGTH);
    for (const Note& n : tune())
        addInto(line, leadNote(n.midi, (2 * n.eighths - 0.3) * STEP_SECONDS),
                at(n.bar, 2 * n.eighth), 1.0f, true);
    bus.add(line, 0, 0.22f, 0);
    // Echoes a dotted eighth and two of them later, to either side, around the circle.
    bus.add(line, 3 * STEP, 0.07f, 0.7);
    bus.add(line, 6 * STEP, 0.045f, -0.7);
    addInto(send, line, 0, 0.07f, true);
    // The last four bars add a glassy arpeggio of the chord above the tune.
    for (int bar = 12; bar < BARS; ++bar)
        for (int step = 0; step < 16; ++step) {
            const int midi = PROGRESSION[bar].triad[step % 3] + 12;
            bus.add(arpNote(midi, 0.6 * STEP_SECONDS), at(bar, step), 0.05f, step % 2 ? 0.5 : -0.5);
        }
}

// Each kick pulls the sustained parts down for a moment: the pumping of dance music.
float duck(std::int64_t frame) {
    const double sinceBeat = static_cast<double>(frame % (4 * STEP)) / RATE;
    return static_cast<float>(1 - 0.35 * std::exp(-sinceBeat / 0.09));
}

}  // namespace

Sound makeMusicLoop() {
    Bus beat, ducked;
    Signal send(LENGTH);
    drums(beat, send);
    bass(ducked);
    chords(ducked, send);
    lead(beat, send);

    Signal left(LENGTH), right(LENGTH);
    Reverb room(0.55, 0.5);
    runAround(LENGTH, [&](std::int64_t i, bool keep) {
        const auto [wetL, wetR] = room.process(send[i]);
        if (!keep) return;
        const float d = duck(i);
        left[i] = beat.left[i] + d * ducked.left[i] + wetL;
        right[i] = beat.right[i] + d * ducked.right[i] + wetR;
    });
    saturate(left, 1.3f);
    saturate(right, 1.3f);
    return stereo(std::move(left), std::move(right));
}

}  // namespace assets::sound
