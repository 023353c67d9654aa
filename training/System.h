#pragma once

namespace training {

// Display-quality flag. The game always runs at standard quality (assets/sd, scale 1).
class System {
  public:
    static void init() { isHD = false; }
    static bool hd() { return isHD; }

  private:
    static inline bool isHD = false;
};

}  // namespace training
