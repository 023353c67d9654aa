#pragma once

#include <nlohmann/json.hpp>

namespace training {
class Screen;
}

namespace driver {

// The `threshold` object of a dump: during a test its staircase and, once it has finished,
// its result; on the result screen what that shows. Null on every other screen.
nlohmann::json thresholdDump(const training::Screen* screen);

}  // namespace driver
