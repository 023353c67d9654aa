/*
 * A sound passes from request() through waiting_ to a single load in poll(), and leaves waiting_
 * whether or not the backend could use its file.
 */
#include "engine/audio/LateSounds.h"

#include <algorithm>

#include "engine/assets/FileGate.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

LateSounds::LateSounds(AudioBackend& backend, std::shared_ptr<FileGate> gate)
    : backend_(backend), gate_(std::move(gate)) {}

void LateSounds::request(const std::vector<Sound>& sounds) {
    std::vector<std::string> paths;
    for (const auto& s : sounds) {
        // asked_ is never trimmed, so an id whose load failed is not tried again; a repeat within
        // one call is skipped too.
        if (std::find(asked_.begin(), asked_.end(), s.id) != asked_.end()) continue;
        asked_.push_back(s.id);
        waiting_.push_back(s);
        paths.push_back(s.path);
    }
    if (gate_ && !paths.empty()) gate_->prefetch(paths);
}

std::vector<LateSounds::Arrival> LateSounds::poll() {
    std::vector<Arrival> arrived;
    std::erase_if(waiting_, [&](const Sound& s) {
        if (gate_ && !gate_->ready(s.path)) return false;
        arrived.push_back({s.id, backend_.load(s.id, s.path)});
        return true;
    });
    return arrived;
}

}  // namespace engine
