#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/LateSounds.h"

namespace engine {
class AudioBackend;
class FileGate;
}  // namespace engine

namespace training {

// Plays the game's sounds by id. A playback's volume is always the level of its kind times
// the sound's own factor times the master volume. Only the latest playback of an id is
// tracked: volume changes and stops reach it alone.
//
// A late sound (the music and crowd loops, the largest files) is fetched once the first
// screen is up, not before it. A play asked for before it has arrived waits and starts when
// it arrives, unless its kind is muted then: it then starts when its kind is heard again.
class FXSounds {
  public:
    // A play waiting for its late sound.
    struct Waiting {
        int startMs = 0;
        int repetitions = 0;
        double volume = 1;
    };
    struct Entry {
        std::string sound;          // asset path
        std::uint64_t channel = 0;  // latest playback, 0 for none
        std::string type = "effect";
        double v = 1;
        bool late = false;    // fetched after the first screen
        bool arrived = true;  // a late sound's file has come (and was loaded, or refused)
        std::optional<Waiting> waiting;
    };

    static inline std::map<std::string, Entry> sounds;  // by id
    static inline double effectsLevel = 1;
    static inline double musicLevel = 1;
    static inline double masterVolume = 1;

    // The platform's mixer, the folder holding the sound files (ID.ogg) and what late files
    // wait on (the platform's file gate; none where every file is there at once).
    static void setBackend(engine::AudioBackend* backend, std::string soundFolder,
                           std::shared_ptr<engine::FileGate> fileGate = nullptr);

    static void init();
    static void addSound(const std::string& id, const std::string& type = "effect");
    // Known by id at once, loaded only after fetchLateSounds.
    static void addLateSound(const std::string& id, const std::string& type = "effect");
    // Asks for every late sound's file.
    static void fetchLateSounds();
    // Once per step: loads the late sounds that have arrived and starts their waiting plays.
    static void update();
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
    static double levelOf(const Entry& entry);
    static void startWaiting(const std::string& id, Entry& entry);
    static inline std::unique_ptr<engine::LateSounds> late_;
    static inline engine::AudioBackend* backend_ = nullptr;
    static inline std::string folder_;
    static inline PlayObserver observer_;
};

}  // namespace training
