#pragma once

// The dark edge of a text as the game drew it before fields drew their own: eight copies of
// the field in the edge's colour, moved by the outline's offsets in its parent, just beneath
// it. Tests compare the field's own outline with this picture.

#include <cstdint>
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace engine::test {

inline void addOutlineCopies(Sprite& parent, const TextField& field, float width,
                             std::uint32_t color) {
    const int below = parent.getChildIndex(&field);
    const auto offsets = TextField::outlineOffsets(width);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        auto copy = std::make_shared<TextField>(field.boxWidth(), field.boxHeight(), field.text(),
                                                field.fontName(), field.fontSize(), color);
        copy->setHAlign(field.hAlign());
        copy->setVAlign(field.vAlign());
        copy->setPosition(field.x() + offsets[i].x, field.y() + offsets[i].y);
        parent.addChildAt(copy, below + static_cast<int>(i));
    }
}

}  // namespace engine::test
