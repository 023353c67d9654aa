#pragma once

#include "engine/platform/Application.h"

namespace apps {

// The application both programs run.
engine::ApplicationFactory gameFactory();

}  // namespace apps
