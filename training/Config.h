#pragma once

namespace training {

// Tuning values shared by the screens and the match.
class Config {
  public:
    static constexpr int ACCEPTABLE_BALL_PLAYER_DISTANCE = 40;
    static constexpr double SLIDE_IN_TIME = 0.8;
    static constexpr float LEFT_BUTTON_START = -310;
    static constexpr float RIGHT_BUTTON_START = 2000;

    static void init() {}
};

}  // namespace training
