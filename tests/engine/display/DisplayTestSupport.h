/*
 * Gives display tests a blank texture, tolerant comparisons and a painter that draws nothing but
 * notes each call. A test renders a tree into a RecordingPainter and then reads ops, which holds
 * the calls in the order they came. Nothing here empties ops, so a second frame needs its own
 * painter or lands behind the first.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Geometry.h"
#include "engine/display/Painter.h"
#include "engine/display/TextField.h"

namespace engine::test {

// Four zero bytes per pixel, so the picture is transparent black; it serves tests that look at
// geometry and not at pixels.
inline std::shared_ptr<const Texture> blankTexture(int width, int height) {
    PixelData pixels{width, height,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))};
    return Texture::fromPixels(std::move(pixels));
}

inline void expectNear(Point actual, Point expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void expectNear(const Rectangle& actual, const Rectangle& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// The defaults leave an object untransformed, so a test names just the values it cares about.
// applyTo sets all seven, replacing whatever the object had.
struct Transform {
    float x = 0, y = 0, pivotX = 0, pivotY = 0, scaleX = 1, scaleY = 1, rotation = 0;

    void applyTo(DisplayObject& o) const {
        o.setPosition(x, y);
        o.setPivotX(pivotX);
        o.setPivotY(pivotY);
        o.setScaleX(scaleX);
        o.setScaleY(scaleY);
        o.setRotation(rotation);
    }
};

// Records what the display tree draws, in order.
class RecordingPainter : public Painter {
  public:
    enum class Kind { Quad, PushClip, PopClip, Text };
    // Only the fields that belong to the kind are filled. An alpha of 0 on a Quad op means
    // nothing: its opacity is in the corner colours.
    struct Op {
        Kind kind = Kind::Quad;
        Vertex corners[4] = {};
        const Texture* texture = nullptr;
        BlendMode mode = BlendMode::Normal;
        Rectangle clip{};
        const TextField* field = nullptr;
        Matrix toStage{};
        float alpha = 0;
    };

    void drawQuad(const Vertex (&corners)[4], const Texture* texture, BlendMode mode) override {
        Op op;
        op.kind = Kind::Quad;
        std::copy(std::begin(corners), std::end(corners), op.corners);
        op.texture = texture;
        op.mode = mode;
        ops.push_back(op);
        // Runs after the op is stored, so the call is on record even when the callback drops the
        // object that made it.
        if (onQuad) onQuad();
    }
    void pushClip(const Rectangle& stageRect) override {
        Op op;
        op.kind = Kind::PushClip;
        op.clip = stageRect;
        ops.push_back(op);
    }
    void popClip() override {
        Op op;
        op.kind = Kind::PopClip;
        ops.push_back(op);
    }
    void drawText(const TextField& field, const Matrix& toStage, float alpha,
                  BlendMode mode) override {
        Op op;
        op.kind = Kind::Text;
        // Only the address is kept, so it may be followed just while the field is alive.
        op.field = &field;
        op.toStage = toStage;
        op.alpha = alpha;
        op.mode = mode;
        ops.push_back(op);
    }

    std::vector<Kind> kinds() const {
        std::vector<Kind> k;
        for (const Op& op : ops) k.push_back(op.kind);
        return k;
    }

    std::vector<Op> ops;
    std::function<void()> onQuad;  // lets a test change the tree in the middle of a frame
};

}  // namespace engine::test
