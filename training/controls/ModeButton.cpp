/*
 * Puts a button image on display and, given a label, adds the label and the score as two text
 * fields over it.
 */
#include "training/controls/ModeButton.h"

namespace training {

ModeButton::ModeButton(engine::TexturePtr normal, engine::TexturePtr over, const std::string& label,
                       long long score)
    : ButtonBase(std::move(normal), std::move(over)) {
    addChild(image);
    // Both text pointers stay null in this case, which is why disposeMe() checks the score field
    // before using it.
    if (label.empty()) return;  // no label, no score either
    mTextField = makeLabel(label, "Verdana Bold", 32, LABEL_COLOR, engine::HAlign::Left, 30);
    mTextFieldScore = makeLabel(std::to_string(score), "BorisBlackBloxx", 24, SCORE_COLOR,
                                engine::HAlign::Right, -20);
    addChild(mTextField);
    addChild(mTextFieldScore);
}

void ModeButton::disposeMe() {
    ButtonBase::disposeMe();
    if (mTextFieldScore) mTextFieldScore->removeFromParent();
    mTextFieldScore.reset();
}

}  // namespace training
