#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/assets/DeliveredAssets.h"

namespace assets::test {
namespace {

using engine::TexturePtr;

TexturePtr texture(const std::string& name) {
    return loadedSheets().getTexture(name);
}

// Every single picture the game fetches by name.
const char* const LOOKED_UP[] = {"field",
                                 "papers",
                                 "gameOverCircle",
                                 "cone",
                                 "indicator",
                                 "playerCircle",
                                 "ballShadow",
                                 "timerOut",
                                 "timerIn",
                                 "timerHand",
                                 "greenbg",
                                 "yellowarrowa",
                                 "oval",
                                 "buttonNormal",
                                 "buttonOver",
                                 "pauseButtonNormal",
                                 "pauseButtonOver",
                                 "muteNormal",
                                 "muteOver",
                                 "unmuteNormal",
                                 "unmuteOver",
                                 "menumid",
                                 "header",
                                 "howtoplayheader",
                                 "howtoplay1",
                                 "howtoplay2",
                                 "howtoplay3",
                                 "modeselect",
                                 "trainingheader",
                                 "achievementsheader",
                                 "gameoverheader",
                                 "congratulations",
                                 "arrow",
                                 "achievementBg",
                                 "cup",
                                 "progressheader",
                                 "thresholdheader",
                                 "tabNormal",
                                 "tabOver",
                                 "tabChosen",
                                 "chartLine",
                                 "chartDot",
                                 "chartStar"};

TEST(MenuBatch, EveryNameTheGameLooksUpResolves) {
    for (const char* name : LOOKED_UP) EXPECT_NE(texture(name), nullptr) << name;
    for (const char* prefix : {"pointer", "football"})
        EXPECT_FALSE(loadedSheets().getTextures(prefix).empty()) << prefix;
}

TEST(MenuBatch, DefenderSheetsAreAtlases) {
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "In" + std::to_string(n);
        ASSERT_NE(loadedSheets().getTextureAtlas(name), nullptr) << name;
        EXPECT_GE(loadedSheets().getTextureAtlas(name)->numFrames(), 58u) << name;
    }
}

bool powerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

TEST(MenuBatch, AtlasSheetsArePowersOfTwo) {
    for (const char* sheet : {"ui", "ball", "gameElements", "papers"}) {
        const TexturePtr t = texture(sheet);
        ASSERT_NE(t, nullptr) << sheet;
        EXPECT_TRUE(powerOfTwo(t->source()->pixelWidth)) << sheet;
        EXPECT_TRUE(powerOfTwo(t->source()->pixelHeight)) << sheet;
    }
}

// The match draws the ball's clip and shadow at the object scale 0.8, the clip 16 units up
// and left of the ball's position, the shadow 8 x 0.8 further: both centre on the position.
TEST(MenuBatch, BallFramesAndShadowCentreOnTheBall) {
    constexpr float scale = 0.8f, radius = 16;
    const auto frames = loadedSheets().getTextures("football");
    ASSERT_GE(frames.size(), 2u);
    for (const auto& f : frames) {
        EXPECT_FLOAT_EQ(f->width() * scale, 2 * radius);
        EXPECT_FLOAT_EQ(f->height() * scale, 2 * radius);
    }
    const TexturePtr shadow = texture("ballShadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_FLOAT_EQ(-8 * scale + shadow->width() * scale / 2, radius);
    EXPECT_FLOAT_EQ(-8 * scale + shadow->height() * scale / 2, radius);
}

// The pointer is played at (tap - 75, tap - 69).
TEST(MenuBatch, TapPointerFramesCentreOnTheTap) {
    const auto frames = loadedSheets().getTextures("pointer");
    ASSERT_GE(frames.size(), 8u);
    for (const auto& f : frames) {
        EXPECT_FLOAT_EQ(f->width(), 150);
        EXPECT_FLOAT_EQ(f->height(), 138);
    }
}

// The clock widget lays the disc at (3, 10) and turns the hand about (61, 69).
TEST(MenuBatch, DecisionClockDiscCentresOnTheHandPivot) {
    const TexturePtr disc = texture("timerIn");
    ASSERT_NE(disc, nullptr);
    EXPECT_FLOAT_EQ(3 + disc->width() / 2, 61);
    EXPECT_FLOAT_EQ(10 + disc->height() / 2, 69);
}

// Straight alpha of one pixel of an atlas frame.
int alphaAt(const engine::Texture& t, int x, int y) {
    const auto& px = *t.source()->pixels;
    const int sx = static_cast<int>(t.region().x) + x, sy = static_cast<int>(t.region().y) + y;
    return px.rgba[(static_cast<std::size_t>(sy) * px.width + sx) * 4 + 3];
}

// setValue turns the hand by 225 - 360 x fraction degrees from its drawing, so at the start
// (-135 degrees) it points up only if it is drawn pointing down and to the right from its
// turning point (6, 6).
TEST(MenuBatch, ClockHandIsDrawnDiagonallyFromItsPivot) {
    const TexturePtr hand = texture("timerHand");
    ASSERT_NE(hand, nullptr);
    double best = 0, angle = 0;
    for (int y = 0; y < static_cast<int>(hand->height()); ++y)
        for (int x = 0; x < static_cast<int>(hand->width()); ++x) {
            if (alphaAt(*hand, x, y) < 128) continue;
            const double dx = x + 0.5 - 6, dy = y + 0.5 - 6, d = std::hypot(dx, dy);
            if (d > best) {
                best = d;
                angle = std::atan2(dy, dx) * 180 / M_PI;
            }
        }
    EXPECT_GT(best, 30);  // a hand, not a dot
    EXPECT_NEAR(angle, 45, 4);
    EXPECT_GT(alphaAt(*hand, 6, 6), 200);  // the hub is on the pivot
}

double meanDifference(const engine::Texture& a, const engine::Texture& b) {
    const auto& pa = *a.source()->pixels;
    const auto& pb = *b.source()->pixels;
    double sum = 0;
    const int w = static_cast<int>(a.width()), h = static_cast<int>(a.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const auto ia =
                    (static_cast<std::size_t>(a.region().y + y) * pa.width + a.region().x + x) * 4 +
                    c;
                const auto ib =
                    (static_cast<std::size_t>(b.region().y + y) * pb.width + b.region().x + x) * 4 +
                    c;
                sum += std::abs(pa.rgba[ia] - pb.rgba[ib]);
            }
    return sum / (w * h * 3.0);
}

TEST(MenuBatch, PressedButtonsLookClearlyDifferent) {
    for (const char* name : {"button", "pauseButton", "mute", "unmute"}) {
        const TexturePtr normal = texture(std::string(name) + "Normal");
        const TexturePtr over = texture(std::string(name) + "Over");
        ASSERT_NE(normal, nullptr) << name;
        ASSERT_NE(over, nullptr) << name;
        EXPECT_EQ(normal->width(), over->width()) << name;
        EXPECT_EQ(normal->height(), over->height()) << name;
        EXPECT_GT(meanDifference(*normal, *over), 40) << name;
    }
}

// Where the screens put each picture, and what must stay clear of it.
TEST(MenuBatch, PicturesFitWhereTheScreensLayThem) {
    const auto w = [](const char* n) { return texture(n)->width(); };
    const auto h = [](const char* n) { return texture(n)->height(); };
    for (const char* n : {"field", "buttonNormal", "header", "howtoplayheader", "howtoplay1",
                          "modeselect", "trainingheader", "achievementsheader", "gameoverheader",
                          "arrow", "achievementBg", "gameOverCircle"})
        ASSERT_NE(texture(n), nullptr) << n;

    // The pitch is laid at (0, 0) and covers 640 x 1494, the view of a 9:21 phone.
    EXPECT_EQ(w("field"), 640);
    EXPECT_GE(h("field"), 1494);
    ASSERT_NE(texture("mainmenubg"), nullptr);
    EXPECT_EQ(w("mainmenubg"), 640);
    EXPECT_GE(h("mainmenubg"), 1494);
    // Buttons are parked at x -310 out of view and stand 104 apart on the game-over overlay.
    EXPECT_LE(w("buttonNormal") / 2, 310);
    EXPECT_LE(h("buttonNormal"), 104);
    const float button = h("buttonNormal");
    // Titles end above the first item below them.
    EXPECT_LE(40 + h("header"), 320 - button / 2);
    EXPECT_LE(40 + h("modeselect"), 434 - button / 2);
    EXPECT_LE(80 + h("trainingheader"), 420 - 80);  // the lesson's strip starts 80 above
    EXPECT_LE(95 + h("howtoplayheader"), 220);
    EXPECT_LE(90 + h("achievementsheader"), 225);
    // The progress title (at y 52) ends above its tabs (centred at 204), which stand four
    // across the canvas with room between them.
    ASSERT_NE(texture("progressheader"), nullptr);
    ASSERT_NE(texture("tabNormal"), nullptr);
    EXPECT_LE(52 + h("progressheader"), 204 - h("tabNormal") / 2);
    EXPECT_LE(4 * w("tabNormal") + 3 * 8, 640 - 2 * 12);
    for (const char* look : {"tabOver", "tabChosen"}) {
        ASSERT_NE(texture(look), nullptr) << look;
        EXPECT_EQ(w(look), w("tabNormal")) << look;
        EXPECT_EQ(h(look), h("tabNormal")) << look;
    }
    // The game-over texts (520 wide, 10 left of the header) are centred on the canvas.
    EXPECT_EQ(w("gameoverheader"), 500);
    // Pages at y 220, 5 right of centre, fit a 4:3 screen (853 units visible).
    for (const char* page : {"howtoplay1", "howtoplay2", "howtoplay3"}) {
        EXPECT_LE(220 + h(page), 853) << page;
        EXPECT_LE(w(page), 630) << page;
    }
    // Missions list: rows 75 apart in a 520 x 438 window from y 290; arrows at 225 and,
    // mirrored, at 793 stay outside it.
    EXPECT_LE(h("achievementBg"), 75);
    EXPECT_LE(w("achievementBg"), 520);
    EXPECT_LE(225 + h("arrow"), 290);
    EXPECT_GE(793 - h("arrow"), 290 + 438);
    // The circle around the user's figure at a wrong position is the reach of 340 units.
    EXPECT_EQ(w("gameOverCircle"), 680);
    EXPECT_EQ(h("gameOverCircle"), 680);
}

}  // namespace
}  // namespace assets::test
