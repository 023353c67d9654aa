// Larger text lays out without a clash: on the menus, the settings, a match's HUD and prompt,
// the Blitz clock, the game-over overlay, the missions and the progress charts and totals, every
// text's letters (the dump's textBounds) stay on the 640 x 960 canvas and no two texts cover each
// other - at 125 % as at 100 %.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/settings/Settings.h"

namespace training::testing {
namespace {

using nlohmann::json;

struct Box {
    float x, y, w, h;
    static Box of(const json& a) { return {a[0], a[1], a[2], a[3]}; }
    bool overlaps(const Box& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

class LargerText : public AppFixture {};

TEST_F(LargerText, NoTextLeavesTheCanvasOrCoversAnother) {
    struct Case {
        const char* label;
        const char* mode;  // none: the start menu
        const char* script;
    };
    const Case cases[] = {
        {"start menu", nullptr, "wait-for settings\nwait 1000\ndump\n"},
        {"settings", nullptr, "wait-for settings\nsettings\nwait-for back\nwait 900\ndump\n"},
        {"mode selection", nullptr, "wait-for PLAY\npress PLAY\nwait-for back\nwait 900\ndump\n"},
        {"training", nullptr, "wait-for TRAINING\npress TRAINING\nwait-for back\nwait 900\ndump\n"},
        {"a decision pause", "5v2", "wait 2200\ndump\n"},
        {"Blitz clock and idle count", "3v1Blitz", "wait 3000\ndump\n"},
        {"game over", "5v2", "wait 12000\nwait-for MAIN MENU\nwait 1500\ndump\n"},
        {"missions", nullptr, "wait-for MISSIONS\npress MISSIONS\nwait-for back\nwait 900\ndump\n"},
        {"progress with a match", "5v2",
         "wait 12000\nwait-for MAIN MENU\npress MAIN MENU\nwait-for PROGRESS\npress PROGRESS\n"
         "wait-for back\nwait 900\ndump\n"},
    };
    // Each screen's text sizes at 100 %, by text.
    std::map<std::string, std::map<std::string, float>> plainSizes;
    for (bool larger : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (larger ? ", larger text" : ""));
            driver.reset();
            std::filesystem::remove(storePath());
            {
                std::ofstream out(storePath());
                // Best scores as long as a mode's button shows them.
                out << json{{"runs", 1},
                            {"5v2", 123456},
                            {"3v1Blitz", 98765},
                            {Settings::LARGER_TEXT_KEY, larger ? 1 : 0}}
                           .dump();
            }
            driver::Driver::Options o;
            if (c.mode != nullptr) o.openMode = c.mode;
            ASSERT_TRUE(start(o));
            const auto r = runScenario(*driver, c.script);
            ASSERT_EQ(r.status, 0) << r.errors;
            const json& texts = r.dumps.back().at("textBounds");
            ASSERT_FALSE(texts.empty());
            std::vector<std::pair<std::string, Box>> drawn;
            for (const auto& t : texts) {
                ASSERT_FALSE(t.at("drawn").is_null()) << t.dump();
                const Box b = Box::of(t.at("drawn"));
                const std::string text = t.at("text");
                EXPECT_GE(b.x, 0) << text;
                EXPECT_GE(b.y, 0) << text;
                EXPECT_LE(b.x + b.w, 640) << text;
                EXPECT_LE(b.y + b.h, 960) << text;
                for (const auto& [other, o] : drawn)
                    EXPECT_FALSE(b.overlaps(o)) << text << " / " << other;
                drawn.emplace_back(text, b);
            }
            auto& sizes = plainSizes[c.label];
            bool grown = false;
            for (const auto& t : texts) {
                const float size = t.at("size").get<float>();
                if (!larger) sizes[t.at("text")] = size;
                const auto plain = sizes.find(t.at("text"));
                grown = grown || (plain != sizes.end() && size > plain->second * 1.1f);
            }
            // The larger sizes are in force on every screen.
            if (larger) {
                EXPECT_TRUE(grown);
            }
        }
    }
}

}  // namespace
}  // namespace training::testing
