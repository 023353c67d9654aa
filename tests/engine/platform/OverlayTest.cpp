/*
 * Runs the overlay on a headless shell without a GPU and checks its loading indicator and its text
 * fields. The indicator shows from launch, stays centred when the surface is resized and turns
 * only while shown; the fields stay hidden until asked for. Animation moves on through runSteps,
 * so a test decides exactly how much time passes.
 */
#include <gtest/gtest.h>

#include "CanvasApp.h"
#include "engine/platform/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace engine::test {
namespace {

HeadlessPlatform::Options sized(int width, int height) {
    HeadlessPlatform::Options o;
    o.width = width;
    o.height = height;
    o.gpu = false;
    o.design = kCanvas;
    return o;
}

TEST(Overlay, LoadingIndicatorShowsFromLaunchUntilHidden) {
    HeadlessPlatform shell(sized(640, 960));
    Overlay& overlay = shell.overlay();
    EXPECT_TRUE(overlay.loadingVisible());
    overlay.hideLoading();
    EXPECT_FALSE(overlay.loadingVisible());
    EXPECT_FALSE(overlay.loadingIndicator().visible());
    overlay.showLoading();
    EXPECT_TRUE(overlay.loadingVisible());
}

TEST(Overlay, LoadingIndicatorSitsAtTheCentreOfTheSurfaceAtAnySize) {
    HeadlessPlatform shell(sized(640, 960));
    // The first two sizes share the shape 2:3, while 720x1280 is narrower and 768x1024 wider, so
    // the centre must hold when the shape changes and not just the scale.
    const std::pair<int, int> sizes[] = {{640, 960}, {480, 720}, {720, 1280}, {768, 1024}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        shell.resize(w, h);
        // Takes the indicator's own origin to surface coordinates; at 720x1280 it must be 360,
        // 640.
        const Point centre = shell.overlay().loadingIndicator().localToGlobal({0, 0});
        EXPECT_NEAR(centre.x, w / 2.0f, 1e-3);
        EXPECT_NEAR(centre.y, h / 2.0f, 1e-3);
    }
}

TEST(Overlay, LoadingIndicatorTurnsOnTheJugglerOnlyWhileShown) {
    HeadlessPlatform shell(sized(640, 960));
    DisplayObject& spinner = shell.overlay().loadingIndicator();
    const float start = spinner.rotation();
    shell.runSteps(10);  // 1/6 s: two ticks of a twelfth of a turn
    const float turned = spinner.rotation();
    EXPECT_NE(turned, start);
    shell.overlay().hideLoading();
    shell.runSteps(10);
    // Exact equality is right here: ten more steps turned it before, and now must add nothing.
    EXPECT_EQ(spinner.rotation(), turned);
}

TEST(Overlay, TwoTextFieldsInTheGamesFontTakeTextAndShowWhenAsked) {
    HeadlessPlatform shell(sized(640, 960));
    Overlay& overlay = shell.overlay();
    overlay.setFont("BorisBlackBloxx");
    for (int i = 0; i < Overlay::kTextFields; ++i) {
        SCOPED_TRACE(i);
        TextField& field = overlay.textField(i);
        EXPECT_FALSE(field.visible()) << "hidden until the game shows it";
        EXPECT_EQ(field.fontName(), "BorisBlackBloxx");
        field.setText("text " + std::to_string(i));
        field.setVisible(true);
        EXPECT_EQ(overlay.textFieldPtr(i)->text(), "text " + std::to_string(i));
        EXPECT_TRUE(overlay.contains(&field));
    }
    EXPECT_NE(&overlay.textField(0), &overlay.textField(1));
    // Index 5 counts as misuse, which would stop the program without this.
    const MisuseTolerated tolerated;
    EXPECT_EQ(&overlay.textField(5), &overlay.textField(0)) << "an unknown index gives field 0";
}

}  // namespace
}  // namespace engine::test
