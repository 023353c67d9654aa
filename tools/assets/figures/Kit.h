#pragma once

#include <cstdint>

namespace assets::figures {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// A colour as it looks in the light and turned away from it.
struct Tone {
    Rgb lit, shade;
};

// 0xRRGGBB in the light; the shaded side is darker and a little cooler.
Tone tone(std::uint32_t hex);

// What a figure wears. Team-mates: short-sleeved plain shirt; defenders: a
// sleeveless high-visibility bib with bands over a dark long-sleeved top.
struct Kit {
    bool bib = false;
    Tone shirt;     // the shirt, or the top under the bib (long sleeves)
    Tone trim;      // collar and sleeve ends of the shirt
    Tone bibCloth;  // bib only
    Tone bibBand;   // bib only
    Tone shorts;
    Tone socks;
    Tone sockBand;
    Tone boots;
    Tone skin;
    Tone hair;
    Rgb ink;  // outlines
};

Kit teamKit();
Kit defenderKit();

}  // namespace assets::figures
