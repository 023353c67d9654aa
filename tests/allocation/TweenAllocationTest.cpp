#include <gtest/gtest.h>

#include <memory>

#include "CountingAllocator.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"

namespace training {
namespace {

using testing::AllocationCount;

// An owner's fade made again and again (a circle on each pass decision, the clock's fade on
// each decision) and a flight run again (the ball's): once the first is made, nothing is
// allocated, the display properties included.
TEST(TweenAllocationTest, RenewedAndReplayedTweensAllocateNothing) {
    engine::Juggler juggler;
    auto quad = std::make_shared<engine::Quad>(10, 10);
    engine::TweenPtr fade, flight;
    float progress = 0;
    const auto warm = [&] {
        juggler.renewTween(fade, quad, 0.2)->fadeTo(1).moveTo(5, 6).scaleTo(2);
        if (!juggler.replay(flight, 0.3)) {
            flight = std::make_shared<engine::Tween>(&progress, 0.3);
            flight->animate(
                "progress", [&progress] { return progress; },
                [&progress](float v) { progress = v; }, 1);
            juggler.add(flight);
        }
        for (int i = 0; i < 30; ++i) juggler.advanceTime(1.0 / 60);
    };
    warm();
    std::size_t seen = 0;
    {
        AllocationCount count;
        for (int n = 0; n < 20; ++n) {
            quad->setAlpha(0);
            progress = 0;
            warm();
        }
        seen = count.count();
    }
    EXPECT_EQ(seen, 0u);
    EXPECT_FLOAT_EQ(quad->alpha(), 1);
    EXPECT_FLOAT_EQ(quad->x(), 5);
    EXPECT_FLOAT_EQ(progress, 1);
}

}  // namespace
}  // namespace training
