/*
 * Dims an area with a coloured quad and erases oval holes from it, all in an off-screen texture
 * that this image shows. The constructor makes the texture, `create` adds quad and spots, and
 * `updateSpot` and `resize` then change them and draw the whole texture again. Inside the texture
 * everything is in half units, so canvas values are halved on the way in and the image's scale of
 * 2 restores them.
 */
#include "training/controls/Spotlight.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "training/Assets.h"
#include "training/Main.h"

namespace training {

namespace {

engine::Renderer* renderer() {
    return Main::_instance != nullptr ? Main::_instance->platform().renderer() : nullptr;
}

// A surface too small to measure still gets a layer of one unit, so nothing divides by 0.
float atLeastOne(float v) {
    return v >= 1 ? v : 1;
}

}  // namespace

Spotlight::Spotlight(float width, float height, float pixelsPerUnit)
    : engine::Image(nullptr), width_(atLeastOne(width)), height_(atLeastOne(height)) {
    if (width < 1 || height < 1) {
        engine::Log::warning("Spotlight: surface " + std::to_string(width) + "x" +
                             std::to_string(height) + " too small; covering one unit");
    }
    makeTexture(pixelsPerUnit);
}

// The new texture starts without the overlay, so a caller that already has one must redraw.
void Spotlight::makeTexture(float pixelsPerUnit) {
    // Half the units at the device's pixel density: half the device's resolution.
    renderTexture_ = std::make_unique<engine::RenderTexture>(renderer(), width_ / 2, height_ / 2,
                                                             pixelsPerUnit > 0 ? pixelsPerUnit : 1);
    setTexture(renderTexture_->texture());
}

void Spotlight::resize(float width, float height, float pixelsPerUnit, engine::Point by) {
    if (!renderTexture_) return;  // disposed
    width_ = atLeastOne(width);
    height_ = atLeastOne(height);
    makeTexture(pixelsPerUnit);
    // The colour is read from the old quad before it is replaced; before `create` there is none to
    // rebuild.
    if (overlay_)
        overlay_ = std::make_shared<engine::Quad>(width_ / 2, height_ / 2, overlay_->color());
    for (const auto& spot : spots_) spot->setPosition(spot->x() + by.x / 2, spot->y() + by.y / 2);
    redraw();
}

Spotlight::~Spotlight() = default;

void Spotlight::create(float opacity, std::uint32_t color) {
    opacity_ = std::clamp(opacity, 0.0f, 1.0f);
    overlay_ = std::make_shared<engine::Quad>(width_ / 2, height_ / 2, color);
    for (int i = 0; i < SPOT_COUNT; ++i) createSpot();
    setTouchable(false);
    // Brings the half-size texture back to the full width and height.
    setScale(2);
}

void Spotlight::createSpot() {
    const auto oval = Assets::getTextureByName("oval");
    if (!oval) engine::Log::warning("Spotlight: no \"oval\" texture; the spot stays dimmed");
    auto spot = std::make_shared<engine::Image>(oval);
    if (oval) {
        // With the pivot in the oval's middle, a spot's position is its centre, and resizing
        // leaves that centre in place.
        spot->setPivotX(oval->width() / 2);
        spot->setPivotY(oval->height() / 2);
    }
    spot->setBlendMode(engine::BlendMode::Erase);
    // The centre in half units: 800 wide gives a texture of 400 and a centre at 200.
    spot->setPosition(width_ / 4, height_ / 4);
    redraw();
    spots_.push_back(spot);
}

void Spotlight::updateSpot(int index, float x, float y, float width, float height) {
    if (index < 0 || index >= SPOT_COUNT) {
        ENGINE_MISUSE("Spotlight: no spot " + std::to_string(index));
        return;
    }
    // Disposed: nothing to move.
    if (index >= static_cast<int>(spots_.size())) return;
    const auto& spot = spots_[static_cast<std::size_t>(index)];
    spot->setPosition(x / 2, y / 2);
    const auto& texture = spot->texture();
    // A width of 200 on a texture 100 wide gives scale 1, shown as 200 after doubling. A width of
    // 0 keeps the present scale.
    if (texture && texture->width() > 0 && width > 0) spot->setScaleX(width / 2 / texture->width());
    if (texture && texture->height() > 0 && height > 0) {
        spot->setScaleY(height / 2 / texture->height());
    }
    redraw();
}

void Spotlight::redraw() {
    if (!renderTexture_ || !overlay_) return;
    // Clearing comes first, or the translucent overlay would build up and old holes would remain.
    // The spots follow the overlay because they can only erase what is already drawn.
    renderTexture_->clear();
    renderTexture_->drawBundled([this] {
        renderTexture_->draw(*overlay_, std::nullopt, opacity_);
        for (const auto& spot : spots_) renderTexture_->draw(*spot);
    });
}

void Spotlight::dispose() {
    spots_.clear();
    overlay_.reset();
    // The image lets go of the texture before its owner is destroyed. With both gone, later calls
    // to `resize` and `redraw` return early.
    setTexture(nullptr);
    renderTexture_.reset();
}

}  // namespace training
