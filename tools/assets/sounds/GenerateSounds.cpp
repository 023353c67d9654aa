// Every sound id of the game, synthesised, encoded to sd/sounds/ID.ogg and read back to check.
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "common/Generators.h"
#include "sounds/Mixing.h"
#include "sounds/OggWriter.h"
#include "sounds/SoundCheck.h"
#include "sounds/SoundMakers.h"

namespace assets {
namespace {

struct SoundEntry {
    const char* id;
    std::function<sound::Sound()> make;
    double peakDb;  // headroom below full scale: the quiet bed and the click sit lower
    float quality;  // libvorbis VBR quality
};

constexpr float EFFECT_QUALITY = 0.5f;
// The loops: the codec's error is largest at a stream's ends, which is where a loop joins.
// The crowd bed, a steady quiet texture, needs 0.7 for a smooth joint; the music's joint is
// as smooth at 0.5, which keeps its spectrum within a dB and adds no pre-echo before its
// drum hits, at 150 kbit/s instead of 210 (it is the largest file the page preloads).
constexpr float BED_QUALITY = 0.7f, MUSIC_QUALITY = 0.5f;

// The stream serial of a file, fixed by its id, so that output never varies (FNV-1a).
std::uint32_t serialOf(const std::string& id) {
    std::uint32_t h = 2166136261u;
    for (const unsigned char c : id) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

void generateSounds(const Output& out) {
    using namespace sound;
    const std::vector<SoundEntry> entries = {
        {"whistleSnd", makeWhistle, 1.0, EFFECT_QUALITY},
        {"kick1Snd", [] { return makeKick(1); }, 1.0, EFFECT_QUALITY},
        {"kick2Snd", [] { return makeKick(2); }, 1.0, EFFECT_QUALITY},
        {"kick3Snd", [] { return makeKick(3); }, 1.0, EFFECT_QUALITY},
        {"btnSnd", makeClick, 4.0, EFFECT_QUALITY},
        {"winSnd", makeWinJingle, 1.0, EFFECT_QUALITY},
        {"FailSnd", makeFailSound, 1.5, EFFECT_QUALITY},
        {"ApplauseSnd", makeApplause, 1.0, EFFECT_QUALITY},
        {"HighscoreSnd", makeHighscoreFanfare, 1.0, EFFECT_QUALITY},
        {"bgSnd", makeCrowdLoop, 10.0, BED_QUALITY},
        {"musicSnd", makeMusicLoop, 1.0, MUSIC_QUALITY},
    };
    const std::filesystem::path dir = out.sd / "sounds";
    std::filesystem::create_directories(dir);

    // Each sound is independent of the others: made side by side, written in table order.
    std::vector<std::future<Sound>> made;
    for (const auto& e : entries)
        made.push_back(std::async(std::launch::async, [&e] {
            Sound s = e.make();
            normalize(s, e.peakDb);
            return s;
        }));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SoundEntry& e = entries[i];
        const Sound s = made[i].get();
        const std::filesystem::path file = dir / (std::string(e.id) + ".ogg");
        OggWriter::write(file, s, e.id, serialOf(e.id), e.quality);
        checkWritten(file, s);
        out.report.addSound(e.id, s.seconds());
    }
}

}  // namespace assets
