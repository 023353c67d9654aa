#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/display/DisplayObject.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

namespace engine::test {

inline const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline const char* kLeagueSpartanBlack =
    "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf";

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Pixels found by a test: the box of every pixel whose colour passes a threshold.
struct Ink {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool found = false;
    float centerX() const { return (left + right) * 0.5f; }
    float centerY() const { return (top + bottom) * 0.5f; }
};

Rgba pixelAt(const PixelData& pixels, int x, int y);
// Pixels whose brightest channel exceeds the threshold.
Ink inkBounds(const PixelData& pixels, int threshold = 64);
// An RGBA8 texture of one premultiplied colour (0xRRGGBBAA).
TexturePtr solidTexture(int width, int height, std::uint32_t rgba, bool mipmaps = false);
// Left half one colour, right half another (opaque 0xRRGGBB each).
TexturePtr splitTexture(int width, int height, std::uint32_t leftRgb, std::uint32_t rightRgb);

::testing::AssertionResult colorNear(const Rgba& actual, const Rgba& expected, int tolerance = 2);

// A renderer on an off-screen context, made once per test suite. Tests skip (with the reason)
// where no EGL context can be made.
class GlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Draws one frame of a tree on a surface of a size and reads it back.
    PixelData drawFrame(const DisplayObject& root, int width = 64, int height = 64,
                        std::uint32_t clearRgb = 0x000000);

    static std::unique_ptr<OffscreenContext>& context();
    static std::string& unavailableReason();
    std::unique_ptr<Renderer> renderer;
};

}  // namespace engine::test
