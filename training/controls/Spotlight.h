#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/RenderTexture.h"

namespace training {

// The lessons' dimming layer: a translucent overlay with two clear spots, drawn into an
// off-screen texture at half resolution and shown at double scale. It takes no touches, so
// taps reach the pitch below it. Spots are placed in canvas units.
class Spotlight : public engine::Image {
  public:
    static constexpr int SPOT_COUNT = 2;

    // width, height: the canvas units to cover; pixelsPerUnit: the device's pixels per unit,
    // so the texture holds half the device's pixels whatever the window.
    Spotlight(float width, float height, float pixelsPerUnit = 1);
    ~Spotlight() override;

    // Opacity and colour of the overlay; makes the two spots, both at the centre.
    void create(float opacity = 0.7f, std::uint32_t color = 0x333333);
    void createSpot();
    // Centre of the spot at (x, y) canvas units; a width or height above 0 resizes it.
    void updateSpot(int index = 0, float x = 0, float y = 0, float width = 0, float height = 0);
    // The device's surface changed: covers width x height units at the new density, its spots
    // moved by `by` (canvas units) with what they show.
    void resize(float width, float height, float pixelsPerUnit, engine::Point by);
    void dispose();

    float screenWidth() const { return width_; }
    float screenHeight() const { return height_; }
    float opacity() const { return opacity_; }
    const std::vector<engine::ImagePtr>& spots() const { return spots_; }

  private:
    void makeTexture(float pixelsPerUnit);
    void redraw();

    float width_, height_;
    float opacity_ = 0.7f;
    std::unique_ptr<engine::RenderTexture> renderTexture_;
    std::shared_ptr<engine::Quad> overlay_;
    std::vector<engine::ImagePtr> spots_;
};

}  // namespace training
