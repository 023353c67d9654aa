#pragma once

#include <nlohmann/json.hpp>

#include "training/ScreenScope.h"

namespace training {

// A screen's optional parameter record (a set of named values), null for none.
using Record = nlohmann::json;

// Every screen: built by Main::gotoScreen, given its record by init, torn down by dispose.
// A screen is not a display item: it puts its items on the layers of RenderEngine through
// its scope, which also holds its tweens, timers and listeners.
class Screen {
  public:
    virtual ~Screen() = default;
    virtual void init(const Record& record) = 0;
    // Ends the scope: the screen's items leave the layers and nothing it started calls back.
    virtual void dispose() { scope_.end(); }
    // The class name, for the headless driver's dumps.
    virtual const char* name() const = 0;

    ScreenScope& scope() { return scope_; }

  private:
    ScreenScope scope_;
};

}  // namespace training
