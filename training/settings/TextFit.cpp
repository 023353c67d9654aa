/*
 * Measures text by adding up glyph advances and kerning, and picks font sizes from the result.
 * fontOf finds the font and measure does the sums; the functions below build on these two, and a
 * null font makes them give no answer or leave the size as it is. Sizes are passed to measure as
 * an argument, so shrinkToFit can try several before it touches the field.
 */
#include "training/settings/TextFit.h"

#include <algorithm>
#include <string_view>

#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/Utf8.h"
#include "training/Main.h"
#include "training/settings/Settings.h"

namespace training::TextFit {

namespace {

// Null when there is no Main or no renderer yet; callers must test the result before measuring.
std::shared_ptr<const engine::Font> fontOf(const engine::TextField& field) {
    if (Main::_instance == nullptr) return nullptr;
    auto* renderer = Main::_instance->platform().renderer();
    if (renderer == nullptr) return nullptr;
    return renderer->fonts().find(field.fontName());
}

struct Extent {
    float width = 0;
    int lines = 0;
};

// Only a newline ends a line here. The width is that of the widest line, and empty text counts as
// one line of width 0. previous goes back to -1 at a newline, so no kerning is added across the
// break.
Extent measure(const engine::Font& font, std::string_view text, float size) {
    Extent e;
    float line = 0;
    int previous = -1;
    e.lines = 1;
    for (char32_t c : engine::decodeUtf8(text)) {
        if (c == U'\n') {
            e.width = std::max(e.width, line);
            line = 0;
            previous = -1;
            ++e.lines;
            continue;
        }
        const int glyph = font.glyphIndex(c);
        if (previous >= 0) line += font.kerning(previous, glyph, size);
        line += font.advance(glyph, size);
        previous = glyph;
    }
    e.width = std::max(e.width, line);
    return e;
}

}  // namespace

std::optional<float> widestLine(const engine::TextField& field) {
    const auto font = fontOf(field);
    if (!font) return std::nullopt;
    return measure(*font, field.text(), field.fontSize()).width;
}

std::optional<engine::Rectangle> drawnBounds(const engine::TextField& field,
                                             const engine::DisplayObject* targetSpace) {
    const auto font = fontOf(field);
    if (!font || field.text().empty()) return std::nullopt;
    const Extent e = measure(*font, field.text(), field.fontSize());
    const float w = std::min(e.width, field.boxWidth());
    const float h =
        std::min(font->metrics(field.fontSize()).lineHeight() * e.lines, field.boxHeight());
    float x = 0, y = 0;
    if (field.hAlign() == engine::HAlign::Center) x = (field.boxWidth() - w) / 2;
    if (field.hAlign() == engine::HAlign::Right) x = field.boxWidth() - w;
    if (field.vAlign() == engine::VAlign::Center) y = (field.boxHeight() - h) / 2;
    if (field.vAlign() == engine::VAlign::Bottom) y = field.boxHeight() - h;
    // Corners through the field's transform, as its box's bounds are.
    const engine::Rectangle box = field.getBounds(targetSpace);
    // The scale between the field's units and targetSpace: a box 600 wide with bounds 300 wide
    // gives 0.5, so a line of 200 is reported as 100. An empty box takes 1, which avoids a
    // division by zero.
    const float sx = field.boxWidth() > 0 ? box.width / field.boxWidth() : 1;
    const float sy = field.boxHeight() > 0 ? box.height / field.boxHeight() : 1;
    return engine::Rectangle{box.x + x * sx, box.y + y * sy, w * sx, h * sy};
}

void shrinkToFit(engine::TextField& field, std::optional<float> minSize, float inset) {
    const auto font = fontOf(field);
    const float room = field.boxWidth() - 2 * inset;
    if (!font || field.text().empty() || room <= 0) return;
    const float start = field.fontSize();
    const float least = minSize.value_or(start / 2);
    float size = start;
    // Goes down one unit at a time and stops at least, even if the text is still too wide there.
    // From 30.5 with a minimum of 30 the next size is 30, not 29.5.
    while (size > least && measure(*font, field.text(), size).width > room)
        size = std::max(least, size - 1);
    if (size != start) field.setFontSize(size);
}

// Starts from plainSize and not from the field's present size, so repeated calls do not add up.
void applyTextScale(engine::TextField& field, float plainSize, float inset) {
    field.setFontSize(Settings::scaled(plainSize));
    if (Settings::largerText()) shrinkToFit(field, plainSize, inset);
}

}  // namespace training::TextFit
