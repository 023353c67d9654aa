#pragma once

#include <memory>
#include <string>

#include "training/controls/ButtonBase.h"

namespace training {

// A picture with an optional centred one-line label: menu entries, back and sound buttons,
// game-over choices, the lesson's buttons.
class Button : public ButtonBase {
  public:
    Button(engine::TexturePtr texture, engine::TexturePtr textureOver,
           const std::string& label = {});
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace training
