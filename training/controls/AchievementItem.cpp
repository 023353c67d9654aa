/*
 * Builds a mission's row once, in the constructor. The background is added first so that the texts
 * and the cup draw over it. A mission already done gets its cup at once, and one earned later gets
 * it through addCup.
 */
#include "training/controls/AchievementItem.h"

#include "training/Assets.h"
#include "training/settings/TextFit.h"

namespace training {

namespace {

engine::TextFieldPtr rowText(const std::string& text, float size, std::uint32_t color, float y) {
    auto field = std::make_shared<engine::TextField>(520, 50, text, "BorisBlackBloxx", size, color);
    field->setHAlign(engine::HAlign::Left);
    field->setVAlign(engine::VAlign::Center);
    field->setTouchable(false);
    field->setPosition(90, y);
    return field;
}

}  // namespace

AchievementItem::AchievementItem(const Mission& mission) {
    background_ = std::make_shared<engine::Image>(Assets::getTextureByName("achievementBg"));
    addChild(background_);
    title_ = rowText(mission.header, 32, 0x006981, -5);
    line_ = rowText(mission.body, 18, 0xFFFFFF, 22);
    // The small line is the one larger text is for; the title is already large.
    TextFit::applyTextScale(*line_, 18);
    addChild(title_);
    addChild(line_);
    if (mission.done) addCup();
}

void AchievementItem::addCup(bool) {
    // A second call keeps the first cup, so a row holds at most one.
    if (cup_) return;
    cup_ = std::make_shared<engine::Image>(Assets::getTextureByName("cup"));
    cup_->setPosition(10, 0);
    addChild(cup_);
}

}  // namespace training
