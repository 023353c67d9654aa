/*
 * Makes a tab from three pictures and an optional label, and switches its resting picture between
 * plain and chosen.
 */
#include "training/controls/TabButton.h"

#include "training/settings/TextFit.h"

namespace training {

namespace {
// The tab's face is the upper part of its picture, above the lip.
constexpr float kLipHeight = 8;
constexpr float kLabelSize = 20;
}  // namespace

TabButton::TabButton(engine::TexturePtr normal, engine::TexturePtr over, engine::TexturePtr chosen,
                     const std::string& label)
    : ButtonBase(normal, std::move(over)),
      plain_(std::move(normal)),
      chosenTexture_(std::move(chosen)) {
    addChild(image);
    if (label.empty()) return;
    mTextField =
        std::make_shared<engine::TextField>(mTextBounds.width, mTextBounds.height - kLipHeight,
                                            label, "Verdana Bold", kLabelSize, LABEL_COLOR);
    mTextField->setTouchable(false);
    mTextField->setPosition(image->x(), image->y());
    TextFit::applyTextScale(*mTextField, kLabelSize, 10);
    addChild(mTextField);
}

void TabButton::setChosen(bool chosen) {
    chosen_ = chosen;
    // Without a chosen picture the tab keeps its plain one, though `chosen()` still reports true.
    texture = chosen && chosenTexture_ ? chosenTexture_ : plain_;
    showTouched(false);
}

}  // namespace training
