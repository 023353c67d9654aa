#pragma once

#include <nlohmann/json.hpp>

namespace training {

// A screen's optional parameter record (a set of named values), null for none.
using Record = nlohmann::json;

// Every screen: built by Main::gotoScreen, given its record by init, torn down by dispose.
// A screen is not a display item; it adds its items to the layers of RenderEngine.
class Screen {
  public:
    virtual ~Screen() = default;
    virtual void init(const Record& record) = 0;
    // Removes from the layers and releases what the screen added, and cancels every tween,
    // timer and listener it started, so no callback reaches it afterwards.
    virtual void dispose() = 0;
    // The class name, for the headless driver's dumps.
    virtual const char* name() const = 0;
};

}  // namespace training
