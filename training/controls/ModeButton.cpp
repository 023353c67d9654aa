/*
 * Puts a label and a score on a button picture, and takes both off again in `disposeMe`. With
 * larger text on, the label's box is cut to end before the score, and its text is then fitted to
 * that box.
 */
#include "training/controls/ModeButton.h"

#include <algorithm>

#include "training/settings/Settings.h"
#include "training/settings/TextFit.h"

namespace training {

ModeButton::ModeButton(engine::TexturePtr normal, engine::TexturePtr over, const std::string& label,
                       long long score)
    : ButtonBase(std::move(normal), std::move(over)) {
    addChild(image);
    if (label.empty()) return;  // no label, no score either
    mTextField = makeLabel(label, "Verdana Bold", 32, LABEL_COLOR, engine::HAlign::Left, 30);
    mTextFieldScore = makeLabel(std::to_string(score), "BorisBlackBloxx", 24, SCORE_COLOR,
                                engine::HAlign::Right, -20);
    addChild(mTextField);
    addChild(mTextFieldScore);
    // Larger text: the label gives way to the best score beside it, down to its plain size.
    if (!Settings::largerText()) return;
    if (const auto scoreWidth = TextFit::widestLine(*mTextFieldScore)) {
        constexpr float kGap = 12;
        // The score is right-aligned, so its text starts at the box's right end less its width. A
        // box ending at 300 with 60 of text gives 240; a label at 30 then gets 198.
        const float scoreLeft = mTextFieldScore->x() + mTextFieldScore->boxWidth() - *scoreWidth;
        mTextField->setBoxSize(std::max(1.0f, scoreLeft - kGap - mTextField->x()),
                               mTextField->boxHeight());
        TextFit::shrinkToFit(*mTextField, 32);
    }
}

void ModeButton::disposeMe() {
    ButtonBase::disposeMe();
    // Null when the button was made without a label.
    if (mTextFieldScore) mTextFieldScore->removeFromParent();
    mTextFieldScore.reset();
}

}  // namespace training
