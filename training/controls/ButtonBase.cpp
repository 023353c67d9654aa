/*
 * Turns touches on a picture into named button events and keeps the texture and label colour in
 * step with them. listen() subscribes onTouch to the button's own touch event, and onTouch picks
 * the event and the look from the touch phase. Disabling drops that subscription, so a disabled
 * button gets no touches at all, while press() sends the down and up pair directly, without
 * passing through onTouch.
 */
#include "training/controls/ButtonBase.h"

#include "engine/events/TouchEvent.h"
#include "training/settings/TextFit.h"

namespace training {

using engine::TouchEvent;
using engine::TouchPhase;

const std::string& ButtonBase::eventName(ButtonEvent event) {
    // Indexed by the enum's value, so the names must stand in the order of ButtonEvent.
    static const std::string names[] = {"touchDown", "touchOver", "touchMove", "touchUp",
                                        "touchOut"};
    return names[static_cast<std::size_t>(event)];
}

ButtonBase::ButtonBase(engine::TexturePtr normal, engine::TexturePtr over)
    : texture(std::move(normal)), textureOver(std::move(over)) {
    if (texture) mTextBounds = {0, 0, texture->width(), texture->height()};
    image = std::make_shared<engine::Image>(texture);
    // Half the texture's size back, so the button's own position is its centre: a 200 by 80
    // texture puts the image at (-100, -40).
    image->setPosition(-mTextBounds.width / 2, -mTextBounds.height / 2);
    listen();
}

ButtonBase::~ButtonBase() = default;

namespace {
constexpr float kLabelInset = 30;
}  // namespace

engine::TextFieldPtr ButtonBase::makeLabel(const std::string& text, const std::string& font,
                                           float size, std::uint32_t color, engine::HAlign align,
                                           float dx) {
    auto field = std::make_shared<engine::TextField>(mTextBounds.width, mTextBounds.height, text,
                                                     font, size, color);
    field->setHAlign(align);
    field->setVAlign(engine::VAlign::Center);
    field->setTouchable(false);
    field->setPosition(image->x() + dx, image->y() + 10);
    // Clear of the picture's rounded ends.
    TextFit::applyTextScale(*field, size, kLabelInset);
    return field;
}

const std::string* ButtonBase::labelText() const {
    return mTextField ? &mTextField->text() : nullptr;
}

void ButtonBase::listen() {
    // One subscription at a time: enabling a button that is already enabled comes here too, and a
    // second listener would send every event twice.
    if (touchListener_) return;
    touchListener_ = addEventListener(TouchEvent::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

void ButtonBase::showTouched(bool touched) {
    if (image) image->setTexture(touched ? textureOver : texture);
    if (mTextField) mTextField->setColor(touched ? LABEL_TOUCHED_COLOR : LABEL_COLOR);
}

void ButtonBase::onTouch(engine::Event& event) {
    auto& te = static_cast<TouchEvent&>(event);
    const engine::Touch* touch = te.getTouch(*this);
    // No touch is on the button. Unless it is held down, it takes its normal look again and
    // reports touchOut.
    if (touch == nullptr) {
        if (!isDown) {
            showTouched(false);
            dispatchEventWith(eventName(ButtonEvent::TouchOut));
        }
        return;
    }
    // Events go out before the look changes, except on release, so a subscriber may start a
    // slide-out while the button still stands as it was.
    switch (touch->phase) {
        case TouchPhase::Began:
            isDown = true;
            dispatchEventWith(eventName(ButtonEvent::TouchDown));
            showTouched(true);
            break;
        case TouchPhase::Hover:
            dispatchEventWith(eventName(ButtonEvent::TouchOver));
            showTouched(true);
            break;
        case TouchPhase::Moved:
            dispatchEventWith(eventName(ButtonEvent::TouchMove));
            showTouched(true);
            break;
        case TouchPhase::Ended:
            showTouched(false);
            // A release counts only after a Began on this button. The flag is cleared before the
            // event goes out, so a subscriber that causes another touch finds the button released.
            if (isDown) {
                isDown = false;
                dispatchEventWith(eventName(ButtonEvent::TouchUp));
            }
            break;
    }
}

void ButtonBase::press() {
    if (!isEnabled) return;
    // A subscriber may take the button down: it stays alive until both events are out.
    const auto self = sharedFromThis();
    dispatchEventWith("touchDown");
    dispatchEventWith("touchUp");
}

void ButtonBase::setEnabled(bool enabled) {
    isEnabled = enabled;
    if (!enabled) {
        if (image) image->setColor(DISABLED_TINT);
        if (mTextField) mTextField->setColor(LABEL_COLOR);
        if (touchListener_) removeEventListener(*touchListener_);
        // Emptied so that listen() subscribes anew when the button is enabled again.
        touchListener_.reset();
    } else {
        if (image) image->setColor(0xffffff);
        if (mTextField) mTextField->setColor(LABEL_TOUCHED_COLOR);
        listen();
    }
}

void ButtonBase::disposeMe() {
    if (image) image->removeFromParent();
    if (mTextField) mTextField->removeFromParent();
    // With the pointers empty, showTouched and setEnabled skip the parts, and a second call here
    // finds nothing to remove.
    image.reset();
    mTextField.reset();
    if (touchListener_) removeEventListener(*touchListener_);
    touchListener_.reset();
}

}  // namespace training
