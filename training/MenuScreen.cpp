/*
 * Builds the pieces the menu screens are made of. Items, tweens and touch listeners go through the
 * screen's scope, while the backdrop goes straight to RenderEngine and is found again by its name
 * on the next visit. Placing the back button needs Main::_instance, so the application root has to
 * exist first.
 */
#include "training/MenuScreen.h"

#include "training/Assets.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/Utils.h"
#include "training/settings/Motion.h"

namespace training {

namespace {
constexpr const char* kBackdropName = "menuBackdrop";
}

void MenuScreen::addItem(const engine::DisplayObjectPtr& item, int layer, int position) {
    scope().add(item, layer, position);
}

engine::TweenPtr MenuScreen::tween(const engine::DisplayObjectPtr& target, double seconds,
                                   engine::Transition transition) {
    return scope().tween(target, Motion::seconds(seconds), transition);
}

ButtonPtr MenuScreen::makeBackButton(std::function<void()> onPress) {
    auto back = std::make_shared<Button>(Assets::getTextureByName("pauseButtonNormal"),
                                         Assets::getTextureByName("pauseButtonOver"));
    // Scaled before it is placed, because cornerX keeps the button's edge clear of the screen's
    // and so depends on its size.
    back->setScale(0.7f);
    back->setPosition(Main::_instance->cornerX(*back), -140);
    scope().listen(back, ButtonEvent::TouchDown, [onPress = std::move(onPress)] {
        FXSounds::doPlay("btnSnd");
        onPress();
    });
    addItem(back);
    // Held weakly, so backButton() gives null once the button has gone.
    back_ = back;
    return back;
}

void MenuScreen::layBackdrop() {
    auto& base = *RenderEngine::layers[0];
    // Every visit used to add one more pitch under everything; one is the same picture.
    for (int i = 0; i < base.numChildren(); ++i) {
        if (base.getChildAt(i)->name() == kBackdropName) {
            // Back to index 0, under whatever else the layer holds by now.
            base.setChildIndex(base.getChildAt(i), 0);
            return;
        }
    }
    auto field = image("field");
    field->setName(kBackdropName);
    field->setPosition(Utils::horizontalCenter(*field), 0);
    // Not through the scope, which would take the pitch away with the screen.
    RenderEngine::addItem(field, 0, 0);
}

engine::ImagePtr MenuScreen::image(const std::string& textureName) {
    return std::make_shared<engine::Image>(Assets::getTextureByName(textureName));
}

engine::ImagePtr MenuScreen::addHeader(const std::string& textureName) {
    auto header = image(textureName);
    header->setTouchable(false);
    header->setY(-250);
    addItem(header);
    header->setX(Utils::horizontalCenter(*header));
    return header;
}

}  // namespace training
