#pragma once

#include <memory>
#include <string>

#include "training/controls/ButtonBase.h"

namespace training {

// The button look with a left-aligned label and the mode's best score at its right end.
class ModeButton : public ButtonBase {
  public:
    static constexpr std::uint32_t SCORE_COLOR = 0xBC0808;

    ModeButton(engine::TexturePtr texture, engine::TexturePtr textureOver,
               const std::string& label = {}, long long score = 0);

    void disposeMe() override;

  private:
    engine::TextFieldPtr mTextFieldScore;
};

}  // namespace training
