#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Text in a box of width x height local units, with a named font. Lines break at "\n".
// Drawing (glyph baking at the on-screen size) belongs to the renderer.
class TextField : public DisplayObject {
  public:
    TextField(float width, float height, std::string text = {},
              std::string fontName = "Verdana Bold", float fontSize = 12,
              std::uint32_t color = 0x000000);

    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string f);
    float fontSize() const { return fontSize_; }
    void setFontSize(float s);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign a);
    float boxWidth() const { return w_; }
    float boxHeight() const { return h_; }
    void setBoxSize(float w, float h);

    // An edge around the letters, drawn with them and beneath them: the same glyphs in an
    // 0xRRGGBB colour, moved `width` local units in each of eight directions (every 45 degrees,
    // from the right). Width 0, the default: none. The bounds stay the box.
    void setOutline(float width, std::uint32_t rgb);
    float outlineWidth() const { return outlineWidth_; }
    std::uint32_t outlineColor() const { return outlineColor_; }
    static constexpr int kOutlineCopies = 8;
    // Where each copy of the glyphs lies for an outline of a width, in local units, in the
    // order they are drawn.
    static std::array<Point, kOutlineCopies> outlineOffsets(float width);

    // Bumped whenever text, font, size, colour, alignment or box changes, so a renderer
    // knows to re-bake.
    unsigned revision() const { return revision_; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter, const Matrix& toStage, float alpha,
                BlendMode inherited) const override;

  private:
    float w_, h_;
    std::string text_, fontName_;
    float fontSize_;
    std::uint32_t color_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    float outlineWidth_ = 0;
    std::uint32_t outlineColor_ = 0x000000;
    unsigned revision_ = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace engine
