#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;
class FileGate;

// Sounds whose files come after start-up (the browser fetches them while the first screen is
// up): asked for together, then each loaded into the backend on the first poll after its
// file is there. With no gate every file is there at once, so the first poll loads them all.
class LateSounds {
  public:
    struct Sound {
        std::string id, path;
    };
    // What a poll brought: the sound, and whether the backend could use its file (when it
    // could not, the backend has said why).
    struct Arrival {
        std::string id;
        bool loaded = false;
    };

    LateSounds(AudioBackend& backend, std::shared_ptr<FileGate> gate);

    // Asks for the files, all at once. A sound asked for before is not asked for again.
    void request(const std::vector<Sound>& sounds);
    // Loads every requested sound whose file has arrived since the last poll.
    std::vector<Arrival> poll();
    bool waiting() const { return !waiting_.empty(); }

  private:
    AudioBackend& backend_;
    std::shared_ptr<FileGate> gate_;
    std::vector<Sound> waiting_;
    std::vector<std::string> asked_;
};

}  // namespace engine
