/*
 * Gives the pixel tests their textures, pixel measurements and a shared GL context. The context is
 * made once per suite and kept in a function static, while every test gets a renderer of its own.
 * That renderer is destroyed in TearDown, before the suite drops the context its GL objects belong
 * to. Tests call drawFrame and pass the pixels it returns to pixelAt, inkBounds and colorNear.
 */
#include "GlTestSupport.h"

#include <algorithm>
#include <cstdlib>

namespace engine::test {

// Does no range check, so x and y must lie inside the image. In a 64 pixel wide image (3, 2)
// starts at byte (2 * 64 + 3) * 4 = 524.
Rgba pixelAt(const PixelData& pixels, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * pixels.width + x) * 4;
    return {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2], pixels.rgba[i + 3]};
}

Ink inkBounds(const PixelData& pixels, int threshold) {
    Ink ink;
    // Left and top start past the far edge so that the first pixel found always lowers them.
    ink.left = pixels.width;
    ink.top = pixels.height;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const Rgba c = pixelAt(pixels, x, y);
            // Alpha is ignored, and a channel equal to the threshold does not count as ink.
            if (std::max({c.r, c.g, c.b}) <= threshold) continue;
            ink.found = true;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    // Without ink the box would keep the image size as left and top, so it goes back to all zeros.
    if (!ink.found) ink = Ink{};
    return ink;
}

TexturePtr solidTexture(int width, int height, std::uint32_t rgba, bool mipmaps) {
    PixelData pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.rgba.size(); i += 4) {
        // The highest byte is red: 0x3366ccff is stored as 33 66 cc ff. Nothing is multiplied
        // here, so the caller must pass colours already multiplied by their alpha.
        pixels.rgba[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels.rgba[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels.rgba[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels.rgba[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return Texture::fromPixels(std::move(pixels), 1, mipmaps);
}

TexturePtr splitTexture(int width, int height, std::uint32_t leftRgb, std::uint32_t rightRgb) {
    PixelData pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With an odd width the middle column goes to the right: of 5 columns 2 are left and 3
            // right.
            const std::uint32_t rgb = x < width / 2 ? leftRgb : rightRgb;
            std::uint8_t* p = &pixels.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(rgb >> 16);
            p[1] = static_cast<std::uint8_t>(rgb >> 8);
            p[2] = static_cast<std::uint8_t>(rgb);
            p[3] = 255;
        }
    }
    return Texture::fromPixels(std::move(pixels));
}

::testing::AssertionResult colorNear(const Rgba& actual, const Rgba& expected, int tolerance) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance &&
        std::abs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not " << expected << " (within " << tolerance << ")";
}

std::unique_ptr<OffscreenContext>& GlTest::context() {
    static std::unique_ptr<OffscreenContext> ctx;
    return ctx;
}

std::string& GlTest::unavailableReason() {
    static std::string reason;
    return reason;
}

void GlTest::SetUpTestSuite() {
    // A failed creation leaves the pointer null and its reason in the static string, which SetUp
    // puts in the skip message.
    if (!context()) context() = OffscreenContext::create(64, 64, &unavailableReason());
}

void GlTest::TearDownTestSuite() {
    context().reset();
}

void GlTest::SetUp() {
    if (!context()) GTEST_SKIP() << "no EGL context for pixel tests: " << unavailableReason();
    context()->makeCurrent();
    renderer = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer->isReady());
}

void GlTest::TearDown() {
    renderer.reset();
}

PixelData GlTest::drawFrame(const DisplayObject& root, int width, int height,
                            std::uint32_t clearRgb) {
    // The surface takes the frame's size before drawing starts, and the pixels are read after
    // endFrame.
    context()->resize(width, height);
    renderer->beginFrame(width, height, clearRgb);
    renderer->drawTree(root);
    renderer->endFrame();
    return context()->readPixels();
}

}  // namespace engine::test
