// A match that follows a resize while it runs: the drill moves to where a match set up at the
// new size has it, with everything of the match, and plays on exactly as that match does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"

namespace training::testing {
namespace {

class MatchResize : public AppFixture {
  protected:
    // The dumps of a "3v1" match opened at width x height, with the script's lines.
    std::vector<nlohmann::json> play(int width, int height, const std::string& script) {
        driver::Driver::Options options;
        options.openMode = "3v1";
        options.width = width;
        options.height = height;
        driver.reset();
        std::filesystem::remove(storePath());
        EXPECT_TRUE(start(options));
        const auto r = runScenario(*driver, script);
        EXPECT_EQ(r.status, 0) << r.errors;
        return r.dumps;
    }
};

void expectSamePlace(const nlohmann::json& a, const nlohmann::json& b, const std::string& what) {
    for (const char* key : {"x", "y", "targetX", "targetY"}) {
        if (!a.contains(key)) continue;
        EXPECT_NEAR(a.at(key).get<double>(), b.at(key).get<double>(), 0.01) << what << " " << key;
    }
}

TEST_F(MatchResize, AResizedMatchPlaysOnAsOneSetUpAtTheNewSize) {
    const struct {
        int fromW, fromH, toW, toH;
    } cases[] = {
        {640, 1386, 640, 960},     // the browser bar shown: figures once ended at y 999
        {640, 960, 640, 1386},     // and hidden again
        {1080, 2520, 1920, 1080},  // a tall phone's picture on a landscape window
    };
    const std::string rest = "wait 1200\ndump\nwait 1500\ndump\nwait 3000\ndump\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " to " +
                     std::to_string(c.toW) + "x" + std::to_string(c.toH));
        const auto resized = play(c.fromW, c.fromH,
                                  "wait 300\nresize " + std::to_string(c.toW) + " " +
                                      std::to_string(c.toH) + "\n" + rest);
        const auto setUp = play(c.toW, c.toH, "wait 300\n" + rest);
        ASSERT_EQ(resized.size(), 3u);
        ASSERT_EQ(setUp.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("dump " + std::to_string(i));
            const auto& a = resized[i].at("match");
            const auto& b = setUp[i].at("match");
            ASSERT_FALSE(a.is_null());
            for (const char* key : {"state", "paused", "pauseFlag", "passCnt", "playerWithBall"})
                EXPECT_EQ(a.at(key), b.at(key)) << key;
            for (const char* side : {"outPlayers", "inPlayers"}) {
                ASSERT_EQ(a.at(side).size(), b.at(side).size());
                for (std::size_t k = 0; k < a.at(side).size(); ++k) {
                    const auto& p = a.at(side)[k];
                    expectSamePlace(p, b.at(side)[k], std::string(side) + " " + std::to_string(k));
                    // On the canvas the device shows: 960 units high for both new sizes.
                    const double h = c.toH == 1386 ? 1386.0 : 960.0;
                    EXPECT_GT(p.at("y").get<double>(), 0);
                    EXPECT_LT(p.at("y").get<double>(), h);
                }
            }
            expectSamePlace(a.at("ball"), b.at("ball"), "ball");
        }
    }
}

}  // namespace
}  // namespace training::testing
