#pragma once

#include <nlohmann/json.hpp>

#include "engine/display/Geometry.h"

namespace training {
class Game;
}

namespace driver {

// The match as the headless driver sees it: the `match` object of a dump.
nlohmann::json matchDump(const training::Game& game);
// The lesson's progress and its texts as shown, or null outside a lesson or before its start.
nlohmann::json lessonDump(const training::Game& game);
// Where outer figure `id` is drawn, in canvas units; the origin for no such figure.
engine::Point figurePosition(const training::Game& game, int id);

}  // namespace driver
