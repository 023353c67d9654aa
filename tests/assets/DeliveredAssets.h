#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetManager.h"

namespace assets::test {

// The folder the build generated, as the game reads it: TAMSINOR_ASSETS_DIR/sd.
std::string sdFolder();

// A manager that has loaded the generated folder's interface sheets (the start menu's batch)
// and the defender sheets (which the game loads with a match). Loaded once per test program.
const engine::AssetManager& loadedSheets();

}  // namespace assets::test
