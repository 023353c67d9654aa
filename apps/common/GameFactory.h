#pragma once

#include <string>

#include "engine/platform/Application.h"

namespace apps {

// The application both programs run; openMode starts straight in a match of that mode.
engine::ApplicationFactory gameFactory(std::string openMode = {});

}  // namespace apps
