#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {
class AudioBackend;
}

namespace training {

// Plays the game's sounds by id. A playback's volume is always the level of its kind times
// the sound's own factor times the master volume. Only the latest playback of an id is
// tracked: volume changes and stops reach it alone.
class FXSounds {
  public:
    struct Entry {
        std::string sound;          // asset path
        std::uint64_t channel = 0;  // latest playback, 0 for none
        std::string type = "effect";
        double v = 1;
    };

    static inline std::map<std::string, Entry> sounds;  // by id
    static inline double effectsLevel = 1;
    static inline double musicLevel = 1;
    static inline double masterVolume = 1;

    // The platform's mixer and the folder holding the sound files (ID.ogg).
    static void setBackend(engine::AudioBackend* backend, std::string soundFolder);

    static void init();
    static void addSound(const std::string& id, const std::string& type = "effect");
    static void doPlay(const std::string& id, int startMs = 0, int repetitions = 0,
                       double volume = 1);
    static void doStop(const std::string& id);
    static void setVol(const std::string& id, double level);
    static void setEffectsVolume(double level = 0);
    static void setMusicVolume(double level = 0);
    static void setMasterVolume(double level = 1);
    static void stopAll();

    // Told of every playback started, with its starting volume (the headless driver lists them).
    using PlayObserver = std::function<void(const std::string& id, double volume)>;
    static void setPlayObserver(PlayObserver observer) { observer_ = std::move(observer); }

  private:
    static void setLevelOfKind(const std::string& kind, double level);
    static inline engine::AudioBackend* backend_ = nullptr;
    static inline std::string folder_;
    static inline PlayObserver observer_;
};

}  // namespace training
