#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetManager.h"

namespace assets::test {

// The folder the build generated, as the game reads it: TAMSINOR_ASSETS_DIR/sd.
std::string sdFolder();

// A manager that has loaded the menu batch exactly as the game queues it at start-up.
// Loaded once per test program.
const engine::AssetManager& menuBatch();

}  // namespace assets::test
