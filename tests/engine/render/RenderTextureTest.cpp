/*
 * Draws objects into a texture and then shows that texture in an ordinary frame, whose pixels tell
 * what the texture holds. The tests cover erasing, clearing, scale and placement, and drawing into
 * the texture while a frame is under way. The last one has no renderer at all and checks what
 * still works then.
 */
#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/render/RenderTexture.h"

namespace engine::test {
namespace {

using RenderTextureTest = GlTest;

// The dimming layer of the lessons: a dark translucent overlay with soft holes erased in it.
TEST_F(RenderTextureTest, EraseMakesAHoleInTheOverlay) {
    RenderTexture target(*renderer, 32, 32);
    Quad overlay(32, 32, 0x000000);
    overlay.setAlpha(0.6f);
    Image spot(solidTexture(8, 8, 0xffffffff));
    spot.setPosition(12, 12);
    spot.setBlendMode(BlendMode::Erase);
    Image halfSpot(solidTexture(4, 4, 0x80808080));  // half-opaque: a half hole
    halfSpot.setPosition(2, 2);
    halfSpot.setBlendMode(BlendMode::Erase);
    target.drawBundled([&] {
        target.draw(overlay);
        target.draw(spot);
        target.draw(halfSpot);
    });

    Sprite root;
    auto shown = std::make_shared<Image>(target.texture());
    shown->setScale(2);  // as the game shows a half-resolution target
    root.addChild(shown);
    const PixelData frame = drawFrame(root, 64, 64, 0xffffff);
    // Erasing scales what is there by one minus the eraser's alpha. The overlay of 0.6 leaves 255
    // * 0.4 = 102 of the white behind it. The full spot removes the overlay, giving 255, and the
    // half spot leaves an overlay of 0.3, giving about 178. Positions are doubled by the scale, so
    // the spot at 12 to 20 shows at 24 to 40.
    EXPECT_TRUE(colorNear(pixelAt(frame, 32, 32), {255, 255, 255, 255}));   // the hole
    EXPECT_TRUE(colorNear(pixelAt(frame, 50, 10), {102, 102, 102, 255}));   // dimmed
    EXPECT_TRUE(colorNear(pixelAt(frame, 6, 6), {178, 178, 178, 255}, 3));  // half a hole
    // The frame shows a single image. The three draws into the target came before it and are not
    // in its count.
    EXPECT_EQ(renderer->drawCalls(), 1);
}

TEST_F(RenderTextureTest, KeepsItsTopRowOnTopAndClearResets) {
    RenderTexture target(renderer.get(), 16, 16);
    Quad top(16, 4, 0xff0000);
    target.draw(top);
    Sprite root;
    root.addChild(std::make_shared<Image>(target.texture()));
    PixelData frame = drawFrame(root);
    EXPECT_TRUE(colorNear(pixelAt(frame, 8, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(frame, 8, 12), {0, 0, 0, 255}));

    target.clear(0x00ff00, 1);
    frame = drawFrame(root);
    EXPECT_TRUE(colorNear(pixelAt(frame, 8, 1), {0, 255, 0, 255}));
    // Clearing without arguments must leave the texture transparent, not black, so the blue of the
    // frame shows through.
    target.clear();
    frame = drawFrame(root, 64, 64, 0x0000ff);
    EXPECT_TRUE(colorNear(pixelAt(frame, 8, 1), {0, 0, 255, 255}));
}

TEST_F(RenderTextureTest, ScaleAndMatrixPlaceTheObject) {
    RenderTexture target(*renderer, 16, 16, 2);  // 32 x 32 pixels
    EXPECT_EQ(target.pixelWidth(), 32);
    EXPECT_EQ(target.texture()->width(), 16);
    Quad square(4, 4, 0xffffff);
    // The matrix moves in units, not pixels. The square covers 8 to 12 across and 2 to 6 down,
    // although the texture holds twice as many pixels each way.
    target.draw(square, Matrix{1, 0, 0, 1, 8, 2});
    Sprite root;
    root.addChild(std::make_shared<Image>(target.texture()));  // 16 units wide on stage
    const Ink ink = inkBounds(drawFrame(root));
    EXPECT_EQ(ink.left, 8);
    EXPECT_EQ(ink.top, 2);
    EXPECT_EQ(ink.right, 12);
    EXPECT_EQ(ink.bottom, 6);
}

// Drawing into a texture in the middle of a frame (as a display object's update may) leaves the
// frame's target, clip and pending batch as they were.
class DrawsIntoTexture : public Quad {
  public:
    DrawsIntoTexture(RenderTexture& target) : Quad(1, 1), target_(target) {}
    // Runs while the tree is being drawn and puts nothing into the frame itself. The target is
    // held by reference and must outlive this object.
    void render(Painter&, const Matrix&, float, BlendMode) const override {
        Quad mark(8, 8, 0x0000ff);
        target_.draw(mark);
    }

  private:
    RenderTexture& target_;
};

TEST_F(RenderTextureTest, DrawingMidFrameRestoresTheFrame) {
    RenderTexture target(*renderer, 8, 8);
    Sprite root;
    auto clipped = std::make_shared<Sprite>();
    clipped->setClipRect(Rectangle{0, 0, 32, 64});
    // Drawn just before the switch of target, so this quad would be missing if the pending batch
    // were dropped or sent to the texture.
    auto before = std::make_shared<Quad>(64, 10, 0xff0000);
    auto after = std::make_shared<Quad>(64, 10, 0x00ff00);
    after->setY(20);
    clipped->addChild(before);
    clipped->addChild(std::make_shared<DrawsIntoTexture>(target));
    clipped->addChild(after);
    root.addChild(clipped);
    // Comes later in the tree than the object that fills the texture, so the same frame already
    // shows the blue mark.
    auto shown = std::make_shared<Image>(target.texture());
    shown->setPosition(50, 50);
    root.addChild(shown);

    const PixelData frame = drawFrame(root);
    EXPECT_TRUE(colorNear(pixelAt(frame, 10, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(frame, 10, 25), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(frame, 40, 25), {0, 0, 0, 255}));  // still clipped
    EXPECT_TRUE(colorNear(pixelAt(frame, 54, 54), {0, 0, 255, 255}));
}

// With a null renderer the draw calls do nothing, but the bundle's callback still runs. The
// texture reports its size in units, unaffected by the scale of 0.5.
TEST(RenderTextureWithoutGpu, KeepsItsSizeAndDrawsNothing) {
    RenderTexture target(nullptr, 30, 20, 0.5f);
    Quad quad(4, 4);
    target.draw(quad);
    target.clear(0xffffff, 1);
    bool ran = false;
    target.drawBundled([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(target.isDrawable());
    EXPECT_FLOAT_EQ(target.texture()->width(), 30);
    EXPECT_FLOAT_EQ(target.texture()->height(), 20);
    EXPECT_TRUE(target.texture()->source()->renderTarget);
}

}  // namespace
}  // namespace engine::test
