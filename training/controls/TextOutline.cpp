/*
 * Rings a text field with recoloured copies of itself, placed beneath it in the child order, and
 * passes later text changes on to them.
 */
#include "training/controls/TextOutline.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace training {

TextOutline::TextOutline(engine::Sprite& parent, const engine::TextField& field, float width,
                         std::uint32_t color) {
    const int index = parent.getChildIndex(&field);
    const int below = index < 0 ? parent.numChildren() : index;
    for (std::size_t i = 0; i < COPIES; ++i) {
        // The copies stand 45 degrees apart: i = 2 is a quarter turn, an offset of (0, width).
        const double t = 2 * std::numbers::pi * static_cast<double>(i) / COPIES;
        auto copy =
            std::make_shared<engine::TextField>(field.boxWidth(), field.boxHeight(), field.text(),
                                                field.fontName(), field.fontSize(), color);
        copy->setHAlign(field.hAlign());
        copy->setVAlign(field.vAlign());
        copy->setTouchable(false);
        copy->setName(NAME);
        copy->setPosition(field.x() + static_cast<float>(width * std::cos(t)),
                          field.y() + static_cast<float>(width * std::sin(t)));
        // Each insertion pushes the field up by one: a field at index 3 ends at 11, with the
        // copies at 3 to 10.
        parent.addChildAt(copy, below + static_cast<int>(i));
        copies_[i] = std::move(copy);
    }
}

void TextOutline::setText(const std::string& text) {
    for (const auto& copy : copies_) copy->setText(text);
}

}  // namespace training
