/*
 * Layers a strip, the button picture and two optional labels, and on disposal takes out the strip
 * and the second label after the base class has done its own part.
 */
#include "training/controls/TrainingButton.h"

namespace training {

TrainingButton::TrainingButton(engine::TexturePtr normal, engine::TexturePtr over,
                               engine::TexturePtr strip, const std::string& title,
                               const std::string& subtitle)
    : ButtonBase(std::move(normal), std::move(over)) {
    // The strip lies under the picture: from 80 above its top to 60 above its bottom.
    transBg = std::make_shared<engine::Image>(std::move(strip));
    transBg->setPosition(image->x() + 10, image->y() - 80);
    // Starting 10 in and losing 20 of the width leaves the same margin of 10 on both sides.
    transBg->setWidth(mTextBounds.width - 20);
    transBg->setHeight(mTextBounds.height + 20);
    addChild(transBg);
    addChild(image);
    // An empty title drops the subtitle too; mTextField2 then stays null.
    if (title.empty()) return;
    mTextField = makeLabel(title, "Verdana Bold", 32, LABEL_COLOR, engine::HAlign::Center, 0);
    mTextField2 = makeLabel(subtitle, "Verdana Bold", 32, 0xFFFFFF, engine::HAlign::Center, 0);
    mTextField2->setY(transBg->y());
    addChild(mTextField);
    addChild(mTextField2);
}

void TrainingButton::disposeMe() {
    ButtonBase::disposeMe();
    for (auto* part : {static_cast<engine::DisplayObject*>(transBg.get()),
                       static_cast<engine::DisplayObject*>(mTextField2.get())}) {
        // The second label is null on a button without a title, and both parts are null on a
        // repeated call because of the resets below.
        if (part) part->removeFromParent();
    }
    transBg.reset();
    mTextField2.reset();
}

}  // namespace training
