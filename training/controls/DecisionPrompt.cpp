#include "training/controls/DecisionPrompt.h"

#include "training/controls/TextOutline.h"
#include "training/settings/Settings.h"

namespace training {

DecisionPrompt::DecisionPrompt(float x, float width) {
    field_ = std::make_shared<engine::TextField>(width, BOX_HEIGHT * Settings::textScale(), "",
                                                 FONT, Settings::scaled(TEXT_SIZE), COLOR);
    field_->setHAlign(engine::HAlign::Center);
    field_->setVAlign(engine::VAlign::Center);
    field_->setTouchable(false);
    TextOutline::apply(*field_);
    addChild(field_);
    setPosition(x, 0);
    setTouchable(false);
    setVisible(false);
}

void DecisionPrompt::show(const std::string& text, float y) {
    field_->setText(text);
    setY(y);
    setVisible(true);
}

void DecisionPrompt::hide() {
    setVisible(false);
}

std::optional<std::string> DecisionPrompt::shown() const {
    if (!visible()) return std::nullopt;
    return field_->text();
}

}  // namespace training
