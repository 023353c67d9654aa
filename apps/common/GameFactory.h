#pragma once

#include <string>

#include "engine/display/Viewport.h"
#include "engine/platform/Application.h"

namespace apps {

// The application the programs run; openMode starts straight in a match of that mode.
engine::ApplicationFactory gameFactory(std::string openMode = {});
// The game's design size, for the shell to set on its stage when it is built.
engine::DesignSize gameDesign();

}  // namespace apps
