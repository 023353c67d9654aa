/*
 * Keeps a table of sounds by id and turns each play, stop or level change into a call on the audio
 * backend. The backend is set first, then sounds are registered, and only registered ids can play.
 * A late sound's play is parked in its entry until update learns that the file has come. The three
 * levels are shared state: doPlay multiplies them in at the start, and later changes go through
 * setVol to the channel remembered in the entry.
 */
#include "training/FXSounds.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/LateSounds.h"

namespace training {

// The late loader is built on the backend, so the two are replaced together; a null backend leaves
// neither.
void FXSounds::setBackend(engine::AudioBackend* backend, std::string soundFolder,
                          std::shared_ptr<engine::FileGate> fileGate) {
    backend_ = backend;
    folder_ = std::move(soundFolder);
    late_ = backend_ != nullptr
                ? std::make_unique<engine::LateSounds>(*backend_, std::move(fileGate))
                : nullptr;
}

// Forgets the channels along with the entries, so stopAll has to come before it if anything is
// still playing. The backend stays set.
void FXSounds::init() {
    sounds.clear();
    effectsLevel = musicLevel = masterVolume = 1;
}

void FXSounds::addSound(const std::string& id, const std::string& type) {
    Entry entry;
    entry.sound = folder_ + "/" + id + ".ogg";
    entry.type = type;
    // A sound that cannot be read is logged by the backend; playing it then does nothing.
    if (backend_ != nullptr && !backend_->has(id)) backend_->load(id, entry.sound);
    // Registering an id again replaces its entry and forgets its channel, though the file is not
    // loaded twice.
    sounds[id] = entry;
}

void FXSounds::addLateSound(const std::string& id, const std::string& type) {
    Entry entry;
    entry.sound = folder_ + "/" + id + ".ogg";
    entry.type = type;
    entry.late = true;
    // The backend may already hold the file; the sound then plays at once and is not fetched.
    entry.arrived = backend_ != nullptr && backend_->has(id);
    sounds[id] = entry;
}

void FXSounds::fetchLateSounds() {
    if (!late_) return;
    std::vector<engine::LateSounds::Sound> wanted;
    for (const auto& [id, entry] : sounds)
        if (entry.late && !entry.arrived) wanted.push_back({id, entry.sound});
    late_->request(wanted);
    // Polled at once, so a file that is already there need not wait for the next step.
    update();
}

void FXSounds::update() {
    if (!late_ || !late_->waiting()) return;
    for (const auto& arrival : late_->poll()) {
        auto it = sounds.find(arrival.id);
        if (it == sounds.end()) continue;
        it->second.arrived = true;
        // A file the backend refused has been reported; its play has nothing to start.
        if (!arrival.loaded) it->second.waiting.reset();
        if (levelOf(it->second) > 0) startWaiting(it->first, it->second);
    }
}

// Every type other than "music" counts as an effect.
double FXSounds::levelOf(const Entry& entry) {
    return entry.type == "music" ? musicLevel : effectsLevel;
}

void FXSounds::startWaiting(const std::string& id, Entry& entry) {
    if (!entry.waiting || !entry.arrived) return;
    // Copied out first, because the reset destroys the stored play.
    const Waiting play = *entry.waiting;
    entry.waiting.reset();
    doPlay(id, play.startMs, play.repetitions, play.volume);
}

void FXSounds::doPlay(const std::string& id, int startMs, int repetitions, double volume) {
    auto it = sounds.find(id);
    if (it == sounds.end() || backend_ == nullptr) return;
    Entry& entry = it->second;
    if (entry.late && !entry.arrived) {
        // Only one play is kept: a second request before the file arrives replaces the first.
        entry.waiting = Waiting{startMs, repetitions, volume};
        return;
    }
    entry.v = volume;
    // Started at its final volume, so it is never heard louder for a moment.
    const double gain = levelOf(entry) * entry.v * masterVolume;
    entry.channel = backend_->play(id, startMs, repetitions, gain);
    // Channel 0 means nothing was started, so the observer is not told.
    if (observer_ && entry.channel != 0) observer_(id, gain);
}

void FXSounds::doStop(const std::string& id) {
    auto it = sounds.find(id);
    if (it == sounds.end() || backend_ == nullptr) return;
    // A parked play is dropped too, or a stopped sound would start when its file arrived.
    it->second.waiting.reset();
    if (it->second.channel == 0) return;
    backend_->stop(it->second.channel);
}

// Takes the level of the kind, not the final gain: level 0.5 on a sound played at 0.3 with master
// 1 gives 0.15.
void FXSounds::setVol(const std::string& id, double level) {
    auto it = sounds.find(id);
    if (it == sounds.end() || backend_ == nullptr || it->second.channel == 0) return;
    backend_->setGain(it->second.channel, level * it->second.v * masterVolume);
}

void FXSounds::setLevelOfKind(const std::string& kind, double level) {
    for (auto& [id, entry] : sounds) {
        // Both sides reduce to "is it music", so "effect" reaches every sound that is not.
        if ((entry.type == "music") != (kind == "music")) continue;
        setVol(id, level);
        // A late sound that arrived while its kind was muted starts when it is heard again.
        if (level > 0) startWaiting(id, entry);
    }
}

void FXSounds::setEffectsVolume(double level) {
    effectsLevel = level;
    setLevelOfKind("effect", effectsLevel);
}

void FXSounds::setMusicVolume(double level) {
    musicLevel = level;
    setLevelOfKind("music", musicLevel);
}

// Setting both levels again recomputes the gain of the tracked channels. The master volume does
// not hold back waiting plays: at 0 they start with gain 0 and come up with it later.
void FXSounds::setMasterVolume(double level) {
    masterVolume = level;
    setEffectsVolume(effectsLevel);
    setMusicVolume(musicLevel);
}

void FXSounds::stopAll() {
    for (const auto& [id, entry] : sounds) doStop(id);
}

}  // namespace training
