/*
 * Shows three instruction pages stacked in one holder, with only the current one opaque. init
 * builds and slides in the header, back button and pages; a press on a page swaps the opacities.
 * The back button starts the slide-out, and the end of its own tween finishes the screen, so Main
 * can switch to the start screen.
 */
#include "training/HowToPlay.h"

#include "engine/events/TouchEvent.h"
#include "training/Config.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/Utils.h"

namespace training {

using engine::Tween;

void HowToPlay::init(const Record&) {
    layBackdrop();
    header = addHeader("howtoplayheader");

    backBtn = makeBackButton([this] { backPressed(); });
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, 40);
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, 95);
    // Offset 1 places the sound button beside the back button instead of in the same corner.
    Main::_instance->showSoundUI(1);

    holder = std::make_shared<engine::Sprite>();
    holder->setPosition(0, 220);
    addItem(holder, RenderEngine::UI);
    for (int n = 1; n <= 3; ++n) {
        auto page = image("howtoplay" + std::to_string(n));
        if (n > 1) page->setAlpha(0);
        holder->addChild(page);
        page->setPosition(Utils::horizontalCenter(*page) + 5, 0);
        // The page is captured as a raw pointer, so the listener does not itself keep it alive;
        // images does.
        scope().listen(page, engine::TouchEvent::TOUCH,
                       [this, p = page.get()](engine::Event& e) { onPageTouch(e, *p); });
        images[n] = page;
    }
    holder->setAlpha(0);
    tween(holder, 1)->animate(Tween::Prop::Alpha, 1);
    resize();
}

void HowToPlay::onPageTouch(engine::Event& event, engine::DisplayObject& page) {
    const auto* touch = static_cast<engine::TouchEvent&>(event).getTouch(page);
    if (touch == nullptr) return;
    switch (touch->phase) {
        case engine::TouchPhase::Began:
            isDown = true;
            touchDown();
            break;
        case engine::TouchPhase::Moved:
            touchMove();
            break;
        case engine::TouchPhase::Ended:
            // An end without a beginning on a page is ignored.
            if (isDown) {
                isDown = false;
                touchUp();
            }
            break;
        case engine::TouchPhase::Hover:
            break;
    }
}

void HowToPlay::touchDown() {
    images[imageCnt]->setAlpha(0);
    // Cycles 1, 2, 3, 1: from 3, 3 % 3 + 1 gives 1. Slot 0 of images is null, so imageCnt must
    // stay within 1 to 3.
    imageCnt = imageCnt % 3 + 1;
    images[imageCnt]->setAlpha(1);
}

void HowToPlay::backPressed() {
    hideMe();
}

void HowToPlay::hideMe() {
    Main::_instance->hideSoundUI();
    // A second press during the slide-out does nothing.
    backBtn->deafen(ButtonEvent::TouchDown);
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -100).onComplete([this] {
        hidden();
    });
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -250);
    tween(holder, 1)->animate(Tween::Prop::Alpha, 0);
}

void HowToPlay::hidden() {
    finish(Outcome::Back);
}

}  // namespace training
