/*
 * Keeps a table of sounds and forwards play, stop and volume calls to the audio backend.
 * setBackend must come before addSound, which builds the file path from the folder and loads
 * through the backend. doPlay stores the channel it gets, and doStop and setVol look it up again;
 * with an unknown id, no backend or channel 0 those two do nothing.
 */
#include "training/FXSounds.h"

#include "engine/audio/AudioBackend.h"

namespace training {

void FXSounds::setBackend(engine::AudioBackend* backend, std::string soundFolder) {
    backend_ = backend;
    folder_ = std::move(soundFolder);
}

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
    // Adding an id again replaces its entry, so its channel and factor are forgotten.
    sounds[id] = entry;
}

void FXSounds::doPlay(const std::string& id, int startMs, int repetitions, double volume) {
    auto it = sounds.find(id);
    if (it == sounds.end() || backend_ == nullptr) return;
    Entry& entry = it->second;
    entry.v = volume;
    const double level = entry.type == "music" ? musicLevel : effectsLevel;
    // Started at its final volume, so it is never heard louder for a moment.
    const double gain = level * entry.v * masterVolume;
    // A level of 0 still starts the playback, silently, so raising the level later makes it
    // audible.
    entry.channel = backend_->play(id, startMs, repetitions, gain);
    if (observer_ && entry.channel != 0) observer_(id, gain);
}

void FXSounds::doStop(const std::string& id) {
    auto it = sounds.find(id);
    if (it == sounds.end() || backend_ == nullptr || it->second.channel == 0) return;
    backend_->stop(it->second.channel);
}

void FXSounds::setVol(const std::string& id, double level) {
    auto it = sounds.find(id);
    if (it == sounds.end() || backend_ == nullptr || it->second.channel == 0) return;
    backend_->setGain(it->second.channel, level * it->second.v * masterVolume);
}

void FXSounds::setLevelOfKind(const std::string& kind, double level) {
    for (const auto& [id, entry] : sounds) {
        // Anything not typed "music" counts as an effect.
        if ((entry.type == "music") == (kind == "music")) setVol(id, level);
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

void FXSounds::setMasterVolume(double level) {
    masterVolume = level;
    // Passing the current levels back through the setters recomputes the gain of the tracked
    // playbacks with the new master volume.
    setEffectsVolume(effectsLevel);
    setMusicVolume(musicLevel);
}

void FXSounds::stopAll() {
    for (const auto& [id, entry] : sounds) doStop(id);
}

}  // namespace training
