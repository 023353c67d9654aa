/*
 * Holds a text, its style and its box, and leaves layout and glyph drawing to the painter. Setters
 * that affect the layout or its colour raise revision_ only when a value really changes, so an
 * unchanged number means the same content. The outline stays outside that count.
 */
#include "engine/display/TextField.h"

#include <cmath>
#include <numbers>

#include "engine/display/Painter.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Sets a field and reports whether it changed.
template <typename T>
bool assign(T& field, T value) {
    // NaN never equals itself, so storing one counts as a change each time.
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

TextField::TextField(float width, float height, std::string text, std::string fontName,
                     float fontSize, std::uint32_t color)
    : w_(width),
      h_(height),
      text_(std::move(text)),
      fontName_(std::move(fontName)),
      fontSize_(fontSize),
      color_(color & 0xffffff) {}

void TextField::setText(std::string t) {
    // The bool adds 1 or 0, so setting the same text again leaves the revision alone.
    revision_ += assign(text_, std::move(t));
}
void TextField::setFontName(std::string f) {
    revision_ += assign(fontName_, std::move(f));
}
void TextField::setFontSize(float s) {
    revision_ += assign(fontSize_, s);
}
void TextField::setColor(std::uint32_t rgb) {
    // Masked before comparing, so 0xff123456 over a stored 0x123456 is no change.
    revision_ += assign(color_, rgb & 0xffffff);
}
void TextField::setHAlign(HAlign a) {
    revision_ += assign(hAlign_, a);
}
void TextField::setVAlign(VAlign a) {
    revision_ += assign(vAlign_, a);
}

void TextField::setBoxSize(float w, float h) {
    const bool widthChanged = assign(w_, w);
    const bool heightChanged = assign(h_, h);  // both assigned, whatever the first gave
    // One step at most, even when both sides change.
    revision_ += widthChanged || heightChanged;
}

void TextField::setOutline(float width, std::uint32_t rgb) {
    if (!std::isfinite(width) || width < 0) {
        ENGINE_MISUSE("TextField '" + name() +
                      "': an outline width must be a number of at least 0; "
                      "drawing none");
        width = 0;
    }
    // The glyphs are the same with or without an edge: no new layout, so no revision.
    outlineWidth_ = width;
    outlineColor_ = rgb & 0xffffff;
}

std::array<Point, TextField::kOutlineCopies> TextField::outlineOffsets(float width) {
    std::array<Point, kOutlineCopies> offsets;
    for (int i = 0; i < kOutlineCopies; ++i) {
        // Evaluated from the left in double, so i / kOutlineCopies is never an integer division,
        // which would give 0 for each i. The copies are evenly spaced on a circle, the first at
        // (width, 0); a width of 0 puts them all at the centre.
        const double t = 2 * std::numbers::pi * i / kOutlineCopies;
        offsets[static_cast<std::size_t>(i)] = {static_cast<float>(width * std::cos(t)),
                                                static_cast<float>(width * std::sin(t))};
    }
    return offsets;
}

Rectangle TextField::getBounds(const DisplayObject* targetSpace) const {
    // The box, not the glyphs: short text still measures the full w_ by h_, and neither overflow
    // nor the outline adds to it.
    return boundsOfLocal({0, 0, w_, h_}, targetSpace);
}

void TextField::render(Painter& painter, const Matrix& toStage, float alpha,
                       BlendMode inherited) const {
    const auto state = renderState(alpha, inherited);
    if (!state) return;
    painter.drawText(*this, toStage, state->alpha, state->mode);
}

}  // namespace engine
