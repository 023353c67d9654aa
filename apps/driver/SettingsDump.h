#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Overlay;
class Stage;
}  // namespace engine

namespace driver {

// The dump's `settings`: the settings in force.
nlohmann::json settingsDump();
// The dump's `textBounds`: every visible text once (the game's, then the overlay's: the
// score and the idle count), with its size and, in canvas units, its box and the part of it
// its letters cover (`drawn`, null when nothing can measure them).
nlohmann::json textBoundsDump(const engine::Stage& stage, const engine::Overlay& overlay);

}  // namespace driver
