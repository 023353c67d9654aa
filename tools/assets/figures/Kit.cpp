/*
 * Builds the colour sets the figures are painted with. Each flat colour passes through tone(),
 * which pairs it with a darker version, and the defender set starts as a copy of the team set and
 * replaces what differs.
 */
#include "figures/Kit.h"

#include "common/Palette.h"

namespace assets::figures {

namespace {

Rgb rgb(std::uint32_t c) {
    return {((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr std::uint32_t SHADOW_HUE = 0x1B2440;
constexpr std::uint32_t INK = 0x161C2B;
constexpr std::uint32_t SKIN = 0xD9A07A;
constexpr std::uint32_t HAIR = 0x3A2718;
constexpr std::uint32_t BOOTS = 0x23252D;
constexpr std::uint32_t DEFENDER_TOP = 0x3B4352;

}  // namespace

Tone tone(std::uint32_t hex) {
    const Rgb lit = rgb(hex);
    // Each channel goes 32% of the way to the shadow hue: a red of 217 becomes 217 + (27 - 217) *
    // 0.32, about 156.
    return {lit, mix(lit, rgb(SHADOW_HUE), 0.32)};
}

Kit teamKit() {
    Kit k;
    k.shirt = tone(palette::TEAM_SHIRT);
    k.trim = tone(palette::TEAM_SHORTS);
    k.shorts = tone(palette::TEAM_SHORTS);
    k.socks = tone(palette::TEAM_SHIRT);
    k.sockBand = tone(palette::TEAM_SHORTS);
    k.boots = tone(BOOTS);
    k.skin = tone(SKIN);
    k.hair = tone(HAIR);
    k.ink = rgb(INK);
    return k;
}

Kit defenderKit() {
    // Parts not set again below keep the team's colours, so a change to boots or skin there shows
    // here too.
    Kit k = teamKit();
    k.bib = true;
    k.shirt = tone(DEFENDER_TOP);
    k.bibCloth = tone(palette::BIB);
    k.bibBand = tone(palette::BIB_STRIPE);
    k.shorts = tone(DEFENDER_TOP);
    k.socks = tone(DEFENDER_TOP);
    k.sockBand = tone(palette::BIB);
    return k;
}

}  // namespace assets::figures
