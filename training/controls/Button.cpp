/*
 * Puts the picture in first and the label over it; with an empty label mTextField stays null and
 * labelText returns null.
 */
#include "training/controls/Button.h"

namespace training {

Button::Button(engine::TexturePtr normal, engine::TexturePtr over, const std::string& label)
    : ButtonBase(std::move(normal), std::move(over)) {
    addChild(image);
    if (!label.empty()) {
        mTextField = makeLabel(label, "Verdana Bold", 32, LABEL_COLOR, engine::HAlign::Center, 0);
        addChild(mTextField);
    }
}

}  // namespace training
