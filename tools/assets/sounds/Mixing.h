#pragma once

#include "sounds/SoundTypes.h"

namespace assets::sound {

// Largest absolute sample over every channel.
float peakOf(const Sound& sound);
// Scales the sound so that its peak sits at peakDb below full scale.
void normalize(Sound& sound, double peakDb);
// Fades the first and last moments of a one-shot sound to silence, so it starts and ends
// without a click.
void fadeEnds(Signal& s, double inSeconds, double outSeconds);
// A gentle saturation for a mix bus: linear when quiet, rounding the peaks off.
void saturate(Signal& s, float drive);
Sound mono(Signal s);
Sound stereo(Signal left, Signal right);

}  // namespace assets::sound
