#pragma once

#include <memory>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "training/Achievements.h"

namespace training {

// One mission as a row: background, title, what to do, and a cup once it is done. Also the
// match's banner for a mission just earned.
class AchievementItem : public engine::Sprite {
  public:
    explicit AchievementItem(const Mission& mission);

    void addCup(bool unused = false);
    bool hasCup() const { return cup_ != nullptr; }
    const engine::TextField& title() const { return *title_; }
    const engine::TextField& line() const { return *line_; }

  private:
    engine::ImagePtr background_, cup_;
    engine::TextFieldPtr title_, line_;
};

using AchievementItemPtr = std::shared_ptr<AchievementItem>;

}  // namespace training
