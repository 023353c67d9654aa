/*
 * Stores the text, font and box of a label and counts changes to them in revision_, leaving the
 * drawing to the painter. The setters go through assign, so setting an equal value does not cause
 * a re-bake. Bounds are those of the box, not of the glyphs.
 */
#include "engine/display/TextField.h"

#include "engine/display/Painter.h"

namespace engine {
namespace {

// Sets a field and reports whether it changed.
template <typename T>
bool assign(T& field, T value) {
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
    // The bool adds 1 on a change and 0 otherwise: setting "A" twice on an empty field moves the
    // revision from 0 to 1.
    revision_ += assign(text_, std::move(t));
}
void TextField::setFontName(std::string f) {
    revision_ += assign(fontName_, std::move(f));
}
void TextField::setFontSize(float s) {
    revision_ += assign(fontSize_, s);
}
void TextField::setColor(std::uint32_t rgb) {
    // Masked before comparing, so colours that differ only above the low 24 bits count as equal.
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
    // One step at most, even when both sides changed.
    revision_ += widthChanged || heightChanged;
}

Rectangle TextField::getBounds(const DisplayObject* targetSpace) const {
    return boundsOfLocal({0, 0, w_, h_}, targetSpace);
}

void TextField::render(Painter& painter, const Matrix& toStage, float alpha,
                       BlendMode inherited) const {
    const auto state = renderState(alpha, inherited);
    if (!state) return;
    painter.drawText(*this, toStage, state->alpha, state->mode);
}

}  // namespace engine
