#pragma once

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace training {

struct SettingsValues {
    double speed = 1.0;
    bool reducedMotion = false;
    bool largerText = false;
    bool leftHanded = false;
    bool operator==(const SettingsValues&) const = default;
};

// The player's settings: how fast a match runs, less motion on the screens, larger text and
// a left-handed layout. Kept in the saved state under keys of their own (see SaveLoadGame);
// a change is saved and applied at once, and whoever lays out by a setting hears of it.
class Settings {
  public:
    // The game speeds offered; 1 plays as the game always did.
    static constexpr std::array<double, 3> SPEEDS{0.75, 1.0, 1.25};
    // Larger text: every text of the HUD, the prompts, the game-over overlay and the menus.
    static constexpr float LARGER_TEXT = 1.25f;

    // Store keys; a speed is kept in per cent.
    static constexpr const char* SPEED_KEY = "speedPercent";
    static constexpr const char* REDUCED_MOTION_KEY = "reducedMotion";
    static constexpr const char* LARGER_TEXT_KEY = "largerText";
    static constexpr const char* LEFT_HANDED_KEY = "leftHanded";

    using Values = SettingsValues;

    // Reads the settings from the saved state in memory (SaveLoadGame::game_state). An
    // absent key takes its default; so does a value that is no setting (a speed not
    // offered), logged. platformReducedMotion: the device asks for less motion.
    static void load(bool platformReducedMotion);
    static const Values& current() { return values_; }
    static double speed() { return values_.speed; }
    static bool reducedMotion() { return values_.reducedMotion; }
    static bool largerText() { return values_.largerText; }
    static bool leftHanded() { return values_.leftHanded; }
    // What a text's size is multiplied by.
    static float textScale() { return values_.largerText ? LARGER_TEXT : 1.0f; }
    static float scaled(float size) { return size * textScale(); }

    // Each saves its key and tells the listeners.
    static void setSpeed(double speed);
    static void setReducedMotion(bool on);
    static void setLargerText(bool on);
    static void setLeftHanded(bool on);

    // A speed's store value and back; none for a value that is no speed offered.
    static long long speedPercent(double speed);
    static bool isSpeed(double speed);

    // Called after every change; the handle removes it.
    using Listener = std::function<void()>;
    static int listen(Listener listener);
    static void unlisten(int handle);

    // {"speed", "reducedMotion", "largerText", "leftHanded"}: for the driver's dump and the
    // records of what a result was played with.
    static nlohmann::json toJson();
    // Defaults, no listeners (a new run of the application).
    static void reset();

  private:
    static void changed(const char* key, long long stored);
    static inline Values values_;
    static inline std::vector<std::pair<int, Listener>> listeners_;
    static inline int nextHandle_ = 1;
};

}  // namespace training
