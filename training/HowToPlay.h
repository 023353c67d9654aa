#pragma once

#include <array>

#include "engine/display/Sprite.h"
#include "training/MenuScreen.h"

namespace training {

// The three instruction pages; a tap anywhere on them shows the next one.
class HowToPlay : public MenuScreen {
  public:
    HowToPlay() : MenuScreen(ScreenId::HowToPlay) {}
    void init(const Record& record) override;

    void hideMe();
    void hidden();
    void resize() {}

    void touchDown();
    void touchMove() {}
    void touchUp() {}

    int imageCnt = 1;
    bool isDown = false;

  private:
    void backPressed();
    void onPageTouch(engine::Event& event, engine::DisplayObject& page);

    engine::ImagePtr header;
    ButtonPtr backBtn;
    engine::SpritePtr holder;
    std::array<engine::ImagePtr, 4> images;  // 1..3 are the pages
};

}  // namespace training
