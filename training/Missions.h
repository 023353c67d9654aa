#pragma once

#include <vector>

#include "engine/display/Sprite.h"
#include "training/MenuScreen.h"
#include "training/controls/AchievementItem.h"

namespace training {

// The seven missions in a list that can be dragged, with a cup on the earned ones.
class Missions : public MenuScreen {
  public:
    static constexpr int ROW_HEIGHT = 75;
    static constexpr int VISIBLE_ROWS = 6;

    Missions() : MenuScreen(ScreenId::Missions) {}
    void init(const Record& record) override;

    void hideMe();
    void hidden();
    void resize() {}

    int scroll = 0;
    int maxScroll = 0;
    bool scrolling = false;
    engine::Point lastPoint;
    const std::vector<AchievementItemPtr>& rows() const { return rows_; }

  private:
    void onBaseTouch(engine::Event& event);
    void placeRows();

    engine::ImagePtr header, topArrow, bottomArrow;
    ButtonPtr backBtn;
    engine::SpritePtr list;
    std::vector<AchievementItemPtr> rows_;
};

}  // namespace training
