#pragma once

#include <cstdint>
#include <vector>

#include "engine/display/Sprite.h"
#include "training/MenuScreen.h"
#include "training/controls/AchievementItem.h"

namespace training {

// The seven missions in a list that can be dragged, or moved a row at a time by the arrows
// above and below it, with a cup on the earned ones.
class Missions : public MenuScreen {
  public:
    static constexpr int ROW_HEIGHT = 75;
    static constexpr int VISIBLE_ROWS = 6;
    // An arrow that has no further row to show is dimmed to this tint.
    static constexpr std::uint32_t DIM_TINT = 0x555555;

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
    const engine::ImagePtr& upArrow() const { return topArrow; }
    const engine::ImagePtr& downArrow() const { return bottomArrow; }

    // Moves the list by `by` units, within the drag's limits.
    void scrollBy(int by);

  private:
    void onBaseTouch(engine::Event& event);
    void onArrowTouch(engine::Event& event, const engine::Image& arrow, int by);
    void placeRows();

    engine::ImagePtr header, topArrow, bottomArrow;
    ButtonPtr backBtn;
    engine::SpritePtr list;
    std::vector<AchievementItemPtr> rows_;
};

}  // namespace training
