#pragma once

#include <memory>
#include <string>

#include "training/controls/ButtonBase.h"

namespace training {

// One of a row of tabs: the button look and touch behaviour with a short label, and a third
// look for the tab that is chosen.
class TabButton : public ButtonBase {
  public:
    TabButton(engine::TexturePtr normal, engine::TexturePtr over, engine::TexturePtr chosen,
              const std::string& label);

    void setChosen(bool chosen);
    bool chosen() const { return chosen_; }

  private:
    engine::TexturePtr plain_, chosenTexture_;
    bool chosen_ = false;
};

using TabButtonPtr = std::shared_ptr<TabButton>;

}  // namespace training
