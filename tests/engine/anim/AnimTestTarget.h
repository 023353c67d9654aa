/*
 * Gives the animation tests a bare struct whose members are tweened through getter and setter
 * lambdas; these capture this, so a Box must stay in place for as long as a tween on it can
 * advance.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/Tween.h"

namespace engine::test {

// A plain target with two numbers and a colour, animated through accessors.
struct Box {
    float x = 0;
    float y = 0;
    std::uint32_t color = 0;

    Tween& tweenX(Tween& t, float to) {
        return t.animate(
            "x", [this] { return x; }, [this](float v) { x = v; }, to);
    }
    Tween& tweenY(Tween& t, float to) {
        return t.animate(
            "y", [this] { return y; }, [this](float v) { y = v; }, to);
    }
    // Every key other than "x" selects y.
    Tween& tweenKey(Tween& t, const std::string& key, float to) {
        return key == "x" ? tweenX(t, to) : tweenY(t, to);
    }
    Tween& tweenColor(Tween& t, std::uint32_t to) {
        return t.animateColor(
            "color", [this] { return color; }, [this](std::uint32_t c) { color = c; }, to);
    }
};

}  // namespace engine::test
