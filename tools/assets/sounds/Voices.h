#pragma once

#include "sounds/SoundTypes.h"

namespace assets::sound {

// Pitched instruments: one note each, pitch as a MIDI note number, held for `seconds`, and
// returned with its release so that it dies away to silence.

Signal bassNote(double midi, double seconds);   // saw and square through a closing low-pass
Signal pluckNote(double midi, double seconds);  // two detuned saws, short and bright
Signal padNote(double midi, double seconds);    // soft detuned saws, slow to swell
Signal leadNote(double midi, double seconds);   // pulse lead with a late vibrato
Signal arpNote(double midi, double seconds);    // a glassy triangle blip
Signal bellNote(double midi, double seconds);   // FM bell: bright strike, long ring
Signal brassNote(double midi, double seconds, double vibrato);  // a brass section's note
Signal mutedBrassNote(double midi, double seconds);             // trombone with a plunger: wah

}  // namespace assets::sound
