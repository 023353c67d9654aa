// The floating points of a match look as they did when their dark edge was eight moved copies
// of the text: the same frame shot with the fields' own outlines and with those copies in
// their place is the same picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/engine/display/OutlineCopies.h"
#include "tests/screenshots/ScreenshotCheck.h"
#include "tests/training/AppFixture.h"
#include "training/controls/TextOutline.h"
#include "training/particles/Particles.h"

namespace training::testing {
namespace {

class FloatingTextScreenshots : public AppFixture {
  protected:
    Shot shoot(const std::string& name) {
        const std::string path = std::string(TAMSINOR_SCREENSHOT_DIR) + "/" + name + ".png";
        std::string error;
        EXPECT_TRUE(driver->screenshot(path, &error)) << error;
        return readShot(path);
    }
};

TEST_F(FloatingTextScreenshots, LookAsTheyDidWithEightMovedCopies) {
    driver::Driver::Options o;
    o.openMode = "5v2Blitz";
    o.seed = 1;
    ASSERT_TRUE(start(o));
    if (!driver->platform().hasGpu()) GTEST_SKIP() << driver->platform().gpuError();
    // A pass and a move in the first seconds of a Blitz match: points rise from both.
    driver->wait(1583);
    driver->tap(560, 480);
    driver->wait(650);
    driver->tap(126, 339);
    driver->wait(200);
    ASSERT_GE(Particles::particle.size(), 2u);
    for (const auto& text : Particles::particle) {
        ASSERT_GT(text->alpha(), 0) << text->data().text;
        ASSERT_EQ(text->textField()->outlineWidth(), TextOutline::WIDTH);
    }
    const Shot outlined = shoot("floating-texts-outlined");

    for (const auto& text : Particles::particle) {
        engine::TextField& field = *text->textField();
        field.setOutline(0, 0);
        engine::test::addOutlineCopies(*text, field, TextOutline::WIDTH, TextOutline::COLOR);
    }
    const Shot copies = shoot("floating-texts-copies");

    ASSERT_EQ(outlined.pixels.width, copies.pixels.width);
    ASSERT_EQ(outlined.pixels.height, copies.pixels.height);
    int differing = 0;
    for (int y = 0; y < outlined.pixels.height; ++y) {
        for (int x = 0; x < outlined.pixels.width; ++x) {
            differing += Shot::difference(outlined.at(x, y), copies.at(x, y)) != 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace training::testing
