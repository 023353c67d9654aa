#pragma once

#include <optional>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/events/EventDispatcher.h"

namespace training {

// What a button tells its listeners.
enum class ButtonEvent { TouchDown, TouchOver, TouchMove, TouchUp, TouchOut };

// The look and touch behaviour that Button, ModeButton and TrainingButton share: an image
// centred on the origin that swaps to its pressed texture while touched, and the button
// events above.
class ButtonBase : public engine::Sprite {
  public:
    // The event's name on the dispatcher.
    static const std::string& eventName(ButtonEvent event);

    static constexpr std::uint32_t LABEL_COLOR = 0x38761D;
    static constexpr std::uint32_t LABEL_TOUCHED_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t DISABLED_TINT = 0x555555;

    ButtonBase(engine::TexturePtr texture, engine::TexturePtr textureOver);
    ~ButtonBase() override;

    // What a tap does, for a key that stands for the button: "touchDown", then "touchUp".
    // A disabled button does nothing.
    void press();

    void setEnabled(bool enabled);
    // No listener hears this event any more: a button that has been answered goes deaf.
    void deafen(ButtonEvent event) { removeEventListeners(eventName(event)); }
    bool enabled() const { return isEnabled; }
    // The label or title, when there is one.
    const std::string* labelText() const;
    const engine::TexturePtr& normalTexture() const { return texture; }

    // Removes and releases the parts; the owner then takes the button off its layer.
    virtual void disposeMe();

  protected:
    // A label field as large as the texture, at the image's corner moved 10 units down.
    engine::TextFieldPtr makeLabel(const std::string& text, const std::string& font, float size,
                                   std::uint32_t color, engine::HAlign align, float dx);
    void showTouched(bool touched);

    engine::ImagePtr image;
    engine::TexturePtr texture;
    engine::TexturePtr textureOver;
    engine::TextFieldPtr mTextField;
    engine::Rectangle mTextBounds;
    bool isDown = false;
    bool isEnabled = true;

  private:
    void listen();
    void onTouch(engine::Event& event);
    std::optional<engine::ListenerId> touchListener_;
};

}  // namespace training
