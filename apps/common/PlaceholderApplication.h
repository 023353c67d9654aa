#pragma once

#include "engine/platform/Application.h"

namespace apps {

// Runs until the game is built: shows the loading indicator and says why in the trace.
class PlaceholderApplication : public engine::Application {
  public:
    explicit PlaceholderApplication(engine::Platform& platform);

    static engine::ApplicationFactory factory();
};

}  // namespace apps
