#pragma once

#include <memory>
#include <string>

#include "training/controls/ButtonBase.h"

namespace training {

// The button look with a title on the picture and a subtitle on a translucent strip above it.
class TrainingButton : public ButtonBase {
  public:
    TrainingButton(engine::TexturePtr texture, engine::TexturePtr textureOver,
                   engine::TexturePtr strip, const std::string& title = {},
                   const std::string& subtitle = {});

    void disposeMe() override;

  private:
    engine::ImagePtr transBg;
    engine::TextFieldPtr mTextField2;
};

}  // namespace training
