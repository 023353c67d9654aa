#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "training/Screen.h"
#include "training/controls/Button.h"

namespace training {

// What the menu screens share: the back button, the pitch backdrop that stays when the
// screen goes, the title, and shorthands for the screen's scope.
class MenuScreen : public Screen {
  public:
    using Screen::Screen;

    std::shared_ptr<ButtonBase> backButton() const override { return back_.lock(); }

  protected:
    // Adds an item to a layer; it leaves with the screen.
    void addItem(const engine::DisplayObjectPtr& item, int layer = 0, int position = -1);
    // A tween on the screen's juggler; with reduced motion it ends on the next step.
    engine::TweenPtr tween(const engine::DisplayObjectPtr& target, double seconds,
                           engine::Transition transition = engine::kDefaultTransition);
    // The unlabelled back button at scale 0.7 in the top-right corner, parked at y -140.
    ButtonPtr makeBackButton(std::function<void()> onPress);
    // The pitch at the bottom of the base layer; one backdrop serves every visit.
    static void layBackdrop();
    static engine::ImagePtr image(const std::string& textureName);
    // The screen's title on the base layer, centred and parked above the top (y -250), not
    // touchable; the screen slides it in.
    engine::ImagePtr addHeader(const std::string& textureName);

  private:
    std::weak_ptr<ButtonBase> back_;
};

}  // namespace training
