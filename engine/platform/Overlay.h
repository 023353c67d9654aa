#pragma once

#include <array>
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/Viewport.h"

namespace engine {

class Juggler;

// The layer drawn above the whole stage, in the game's design units: the shell scales and
// places it like the game's root. It holds a loading indicator, visible from launch until
// hidden, and two text fields, hidden until the game shows them, in the font the game names.
// The game may add its own children too.
class Overlay : public Sprite {
  public:
    static constexpr int kTextFields = 2;

    // The indicator spins on `juggler` for as long as the overlay lives.
    explicit Overlay(Juggler& juggler);
    ~Overlay() override;

    void showLoading();
    void hideLoading();
    bool loadingVisible() const;
    DisplayObject& loadingIndicator() const;

    // Field 0 sits across the middle of the canvas, field 1 near its top. An index outside
    // [0, kTextFields) is logged and gives field 0.
    TextField& textField(int index) const;
    TextFieldPtr textFieldPtr(int index) const;

    // The font of both text fields.
    void setFont(const std::string& fontName);

    // Places the items in the visible part of the design.
    void layout(const Viewport& viewport);

  private:
    class Spinner;
    std::shared_ptr<Spinner> spinner_;
    std::array<TextFieldPtr, kTextFields> fields_;
    Juggler& juggler_;
};

using OverlayPtr = std::shared_ptr<Overlay>;

}  // namespace engine
