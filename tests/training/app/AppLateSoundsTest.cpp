#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/FileGate.h"
#include "engine/audio/SilentBackend.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/training/AppFixture.h"
#include "training/FXSounds.h"

namespace training::testing {
namespace {

// Files arriving as the browser brings them: every file is there, except the held ones until
// they are let through. Remembers what was asked for.
class HeldFiles : public engine::FileGate {
  public:
    explicit HeldFiles(std::set<std::string> heldNames) : held_(std::move(heldNames)) {}
    void prefetch(const std::vector<std::string>& paths) override {
        asked.insert(asked.end(), paths.begin(), paths.end());
    }
    bool ready(const std::string& path) override {
        return !held_.contains(std::filesystem::path(path).filename().string());
    }
    void letThrough() { held_.clear(); }
    std::vector<std::string> asked;

  private:
    std::set<std::string> held_;
};

const std::string kMusic = "musicSnd", kCrowd = "bgSnd";

class LateSounds : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        gate = std::make_shared<HeldFiles>(std::set<std::string>{"musicSnd.ogg", "bgSnd.ogg"});
        driver::Driver::Options options;
        options.fileGate = gate;
        ASSERT_TRUE(start(options));
    }
    const engine::SilentBackend& backend() { return driver->platform().sounds(); }
    std::vector<const engine::SilentBackend::Playback*> playbacks(const std::string& id) {
        std::vector<const engine::SilentBackend::Playback*> found;
        for (const auto& p : backend().playbacks())
            if (p.id == id) found.push_back(&p);
        return found;
    }
    bool asked(const std::string& file) const {
        return std::any_of(gate->asked.begin(), gate->asked.end(), [&](const std::string& p) {
            return std::filesystem::path(p).filename() == file;
        });
    }
    // Each loop playing once, from the start, looping, at its own volume of a heard kind.
    void expectLoopsPlaying(double master = 1) {
        for (const auto& [id, volume] : {std::pair{kMusic, 0.3}, std::pair{kCrowd, 1.0}}) {
            const auto found = playbacks(id);
            ASSERT_EQ(found.size(), 1u) << id;
            EXPECT_EQ(found[0]->startMs, 0) << id;
            EXPECT_EQ(found[0]->repetitions, 1000) << id;
            EXPECT_DOUBLE_EQ(found[0]->gain, volume * master) << id;
            EXPECT_TRUE(backend().isPlaying(found[0]->handle)) << id;
        }
    }
    void press(const char* key) {
        std::string error;
        ASSERT_TRUE(driver->key(key, &error)) << error;
    }
    std::shared_ptr<HeldFiles> gate;
};

TEST_F(LateSounds, AreAskedForASecondAfterTheFirstScreenAndStartWhenTheyArrive) {
    // The first screen came without them, and they are not asked for while it comes in.
    EXPECT_FALSE(asked("musicSnd.ogg"));
    driver->wait(500);
    EXPECT_FALSE(asked("musicSnd.ogg"));
    driver->wait(600);
    EXPECT_TRUE(asked("musicSnd.ogg"));
    EXPECT_TRUE(asked("bgSnd.ogg"));
    // Asked for, on their way: nothing plays yet, and nothing is asked for twice.
    driver->wait(2000);
    EXPECT_TRUE(playbacks(kMusic).empty());
    EXPECT_TRUE(playbacks(kCrowd).empty());
    EXPECT_EQ(std::count_if(gate->asked.begin(), gate->asked.end(),
                            [](const std::string& p) { return p.ends_with("/musicSnd.ogg"); }),
              1);
    gate->letThrough();
    driver->steps(1);
    expectLoopsPlaying();
    // The dump lists them as it lists every sound started.
    bool listed = false;
    const auto d = driver->dump();
    for (const auto& s : d.at("sounds")) listed = listed || s.at("id") == kMusic;
    EXPECT_TRUE(listed) << d.at("sounds").dump();
}

// The sound toggle (M, as the mute button) before and after the loops arrive.
TEST_F(LateSounds, ObeyTheSoundToggle) {
    const struct {
        const char* what;
        int pressesBefore;  // M pressed this often while the files are on their way
        bool heardAfter;    // whether M is pressed once more after they arrived
    } cases[] = {{"muted when they arrive, heard later", 1, true},
                 {"muted then heard again before they arrive", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver.reset();
        SetUp();
        driver->wait(1100);
        for (int i = 0; i < c.pressesBefore; ++i) press("M");
        gate->letThrough();
        driver->wait(1000);
        if (c.pressesBefore % 2 == 1) {
            EXPECT_TRUE(playbacks(kMusic).empty()) << "started while muted";
            EXPECT_TRUE(playbacks(kCrowd).empty()) << "started while muted";
            driver->wait(5000);
            EXPECT_TRUE(playbacks(kMusic).empty());
        }
        if (c.heardAfter) {
            press("M");
            driver->steps(1);
        }
        expectLoopsPlaying();
        // Muting from then on silences them as any playing sound.
        press("M");
        driver->steps(1);
        EXPECT_DOUBLE_EQ(playbacks(kMusic)[0]->gain, 0);
        EXPECT_DOUBLE_EQ(playbacks(kCrowd)[0]->gain, 0);
    }
}

// In a hidden tab everything plays at nothing: loops arriving then start silent and are
// heard when the game comes back, as the sounds already playing are.
TEST_F(LateSounds, ArrivingInTheBackgroundStartSilentAndAreHeardInTheForeground) {
    driver->wait(1100);
    driver->background();
    gate->letThrough();
    driver->steps(2);
    expectLoopsPlaying(0);
    driver->foreground();
    driver->steps(2);
    expectLoopsPlaying(1);
}

// A loop whose file never came right (the fetch gave up, the file is damaged) is reported by
// the backend; the game goes on without it and the toggle still works.
TEST_F(LateSounds, AFileThatCannotBeReadLeavesTheGameWithoutThatLoop) {
    driver.reset();
    AppFixture::TearDown();
    AppFixture::SetUp();
    const auto assets = folder() / "assets";
    std::filesystem::copy(TAMSINOR_TEST_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::filesystem::resize_file(assets / "sd" / "sounds" / "musicSnd.ogg", 100);
    gate = std::make_shared<HeldFiles>(std::set<std::string>{"musicSnd.ogg", "bgSnd.ogg"});
    driver::Driver::Options options;
    options.assets = assets.string();
    options.fileGate = gate;
    ASSERT_TRUE(start(options));
    driver->wait(1100);
    gate->letThrough();
    driver->steps(1);
    EXPECT_TRUE(playbacks(kMusic).empty());
    ASSERT_EQ(playbacks(kCrowd).size(), 1u);
    press("M");
    press("M");
    driver->steps(1);
    EXPECT_TRUE(playbacks(kMusic).empty());
    EXPECT_TRUE(driver->failure().empty()) << driver->failure();
    EXPECT_EQ(driver->dump().at("screen"), "HowToPlay");
}

}  // namespace
}  // namespace training::testing
