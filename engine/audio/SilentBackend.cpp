/*
 * Works out when a playback would end instead of playing it: start() turns the sound's format and
 * the request into an end time and a last-pass time, and update() advances now_ and compares
 * against them. A started playback has a record in playbacks_ that can outlive it and, while it
 * holds a channel, an entry in running_. Load, play, gain and stop requests are recorded even when
 * refused. Time moves only in update(), so without it no playback runs out.
 */
#include "engine/audio/SilentBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/GainValue.h"
#include "engine/audio/PlaybackPlan.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/platform/Log.h"

namespace engine {

void SilentBackend::define(const std::string& id, double seconds) {
    constexpr int RATE = 44100;
    stopPlaybacksOf(id);
    // Rounded to whole frames: 0.5 s becomes 22050.
    sounds_[id] = SoundFormat{1, RATE, static_cast<std::int64_t>(std::llround(seconds * RATE))};
}

bool SilentBackend::load(const std::string& id, const std::string& path) {
    std::string error;
    const auto format = SoundDecoder::probeFile(path, &error);
    recordCall({CallKind::Load, id, NONE, 0, 0, 0, format.has_value()});
    if (!format) {
        Log::warning("audio: cannot load sound \"" + id + "\": " + error);
        return false;
    }
    // Done only once the new file has proved usable, so a bad one leaves running playbacks alone.
    // Their end times were computed from the old length.
    stopPlaybacksOf(id);
    sounds_[id] = *format;
    return true;
}

bool SilentBackend::has(const std::string& id) const {
    return sounds_.count(id) != 0;
}

double SilentBackend::length(const std::string& id) const {
    const auto it = sounds_.find(id);
    return it == sounds_.end() ? 0.0 : it->second.seconds();
}

AudioBackend::Handle SilentBackend::start(const std::string& id, int startMs, int repetitions,
                                          double gain) {
    gain = sanitizedGain(gain);
    Call call{CallKind::Play, id, NONE, startMs, repetitions, gain, false};
    const auto sound = sounds_.find(id);
    const auto plan = sound == sounds_.end()
                          ? std::nullopt
                          : PlaybackPlan::make(sound->second, startMs, repetitions);
    std::optional<ChannelPool::Claim> claim;
    // Claimed only when there is something to play, since a claim can evict a running playback.
    if (plan) claim = channels_.claim();
    if (sound == sounds_.end()) {
        Log::trace("audio: play of unknown sound \"" + id + "\"");
    } else if (!plan) {
        Log::trace("audio: \"" + id + "\" from " + std::to_string(startMs) +
                   " ms has nothing left to play");
    } else if (!claim) {
        Log::trace("audio: no free channel for \"" + id + "\"");
    }
    if (!claim) {
        recordCall(call);
        return NONE;
    }
    // The evicted playback held a channel until this claim, so its record still exists. The
    // channel already belongs to the new handle and must not be released here.
    if (claim->evicted != NONE) record(claim->evicted)->endsAt = now_;
    const SoundFormat& format = sound->second;
    // For a 2 s sound played from 500 ms with 2 repetitions at now_ 10, the last pass begins at
    // 13.5 and the playback ends at 15.5.
    running_[claim->channel] = Running{claim->handle, now_ + plan->lastPassStarts(format)};
    playbacks_.push_back(
        {claim->handle, id, startMs, repetitions, gain, gain, now_, now_ + plan->seconds(format)});
    forgetOldPlaybacks();
    channels_.setLastPass(claim->channel, plan->repetitions == 0);
    call.handle = claim->handle;
    call.ok = true;
    recordCall(call);
    return claim->handle;
}

void SilentBackend::setGain(Handle handle, double gain) {
    gain = sanitizedGain(gain);
    Playback* p = record(handle);
    const bool live = isPlaying(handle);
    if (live) p->gain = gain;
    recordCall({CallKind::SetGain, p ? p->id : "", handle, 0, 0, gain, live});
}

void SilentBackend::stop(Handle handle) {
    const Playback* p = record(handle);
    const auto channel = isPlaying(handle) ? channels_.find(handle) : std::nullopt;
    if (channel) end(*channel);
    recordCall({CallKind::Stop, p ? p->id : "", handle, 0, 0, 0, channel.has_value()});
}

bool SilentBackend::isPlaying(Handle handle) const {
    const Playback* p = playback(handle);
    return p != nullptr && now_ < p->endsAt && channels_.find(handle).has_value();
}

void SilentBackend::update(double dtSeconds) {
    if (dtSeconds > 0) now_ += dtSeconds;
    for (int c = 0; c < channels_.size(); ++c) {
        if (!channels_.busy(c)) continue;
        const Running& r = running_[c];
        // Checked before the last pass, as one long step can cross both times. endsAt keeps the
        // computed end even when the step lands later.
        if (now_ >= runningRecord(c).endsAt) {
            channels_.release(c);
        } else if (now_ >= r.lastPassAt) {
            channels_.setLastPass(c, true);
        }
    }
}

// The pointer is good only until playbacks_ next gains or loses a record, as slots are shifted and
// reused. Null for NONE and for forgotten handles.
const SilentBackend::Playback* SilentBackend::playback(Handle handle) const {
    // Handles are handed out in increasing order, one per started playback.
    const auto it = std::lower_bound(playbacks_.begin(), playbacks_.end(), handle,
                                     [](const Playback& p, Handle h) { return p.handle < h; });
    return it != playbacks_.end() && it->handle == handle ? &*it : nullptr;
}

SilentBackend::Playback* SilentBackend::record(Handle handle) {
    return const_cast<Playback*>(std::as_const(*this).playback(handle));
}

SilentBackend::Playback& SilentBackend::runningRecord(int channel) {
    // A playback on a channel is never forgotten, so its record is always there.
    return *record(running_[channel].handle);
}

void SilentBackend::end(int channel) {
    runningRecord(channel).endsAt = now_;
    channels_.release(channel);
}

void SilentBackend::stopPlaybacksOf(const std::string& id) {
    for (int c = 0; c < channels_.size(); ++c)
        if (channels_.busy(c) && runningRecord(c).id == id) end(c);
}

void SilentBackend::recordCall(Call call) {
    calls_.push_back(std::move(call));  // the oldest goes past kKeptCalls
}

void SilentBackend::forgetOldPlaybacks() {
    // With 32 channels the limit is 1056, one below the ring's room, so push_back never drops a
    // running record by itself. At 1057 records at most 32 hold channels, so the loop finds one to
    // drop.
    if (playbacks_.size() <= CHANNELS + kKeptPlaybacks) return;
    // The oldest record not on a channel goes; running ones (a music loop) stay.
    for (auto it = playbacks_.begin(); it != playbacks_.end(); ++it) {
        if (!channels_.find(it->handle)) {
            playbacks_.erase(it.index());
            return;
        }
    }
}

}  // namespace engine
