#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/UploadQueue.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"

namespace training::testing {
namespace {

// The first match opened as a player's shell opens it, a step and a frame each refresh.
class FirstFrames : public AppFixture {
  protected:
    struct Seen {
        int loadingFrames = 0;
        int matchFrames = 0;
        int uploadsWhenDrawn = 0;  // by the match's frames
    };
    Seen openFirstMatch() {
        Seen seen;
        engine::HeadlessPlatform& platform = driver->platform();
        platform.uploadQueue()->setDrainedEveryFrame(true);
        const auto r = runScenario(*driver,
                                   "wait-for back\nback\nwait-for PLAY\npress PLAY\n"
                                   "wait-for 5v2 Beginner\npress 5v2 Beginner\n");
        EXPECT_EQ(r.status, 0) << r.errors;
        const engine::Renderer& renderer = *platform.renderer();
        for (int frame = 0; frame < 5000 && seen.matchFrames < 60; ++frame) {
            platform.runSteps(1);
            const int before = renderer.uploadsWhenDrawn();
            platform.render();
            if (platform.overlay().loadingVisible()) {
                ++seen.loadingFrames;
                // Loading takes images as their decode ends, in real time.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            } else if (seen.loadingFrames > 0) {  // the menu's last frames go before
                ++seen.matchFrames;
                seen.uploadsWhenDrawn += renderer.uploadsWhenDrawn() - before;
            }
        }
        return seen;
    }
};

// Where every frame drains the upload queue, the loading indicator stays until every sheet the
// match draws is wholly on its page: no frame of the match has one to upload as it draws.
// (Whether loading would have ended too early is a matter of timing here; the engine's
// PageUploadTest shows the wait itself.)
TEST_F(FirstFrames, TheMatchShowsOnlyOnceItsSheetsAreOnTheirPages) {
    ASSERT_TRUE(start());
    if (!driver->platform().hasGpu())
        GTEST_SKIP() << "no off-screen GL here: " << driver->platform().gpuError();
    const Seen seen = openFirstMatch();
    EXPECT_EQ(seen.matchFrames, 60);
    EXPECT_GT(seen.loadingFrames, 3);  // the match batch loads behind the indicator
    EXPECT_EQ(seen.uploadsWhenDrawn, 0);
}

}  // namespace
}  // namespace training::testing
