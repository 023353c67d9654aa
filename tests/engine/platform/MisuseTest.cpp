/*
 * Runs a table of calls that break a rule of the engine's API and checks that the misuse is logged
 * with its place and that the state afterwards is the one the row expects. A parameterised test
 * runs each row with misuse tolerated for the length of the call. A death test then runs the first
 * row with misuse fatal, where the program has to stop instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/anim/Parallel.h"
#include "engine/anim/Serial.h"
#include "engine/anim/Timers.h"
#include "engine/anim/Tween.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A caller breaking a rule of the API: what it does, the start of the line logged where it
// happened, and (inside `misuse`) the safe outcome the engine keeps to when misuse is tolerated.
struct Case {
    const char* what;
    std::function<void()> misuse;
    // Looked for in the captured trace together with "(misuse at ", so it can stop short of a
    // value, as "Timers: time went back from" does.
    const char* logged;
};

// The death test takes the first row by index, so that row has to stay first. `what` also becomes
// the name of the test with everything but letters and digits dropped, so two rows must differ in
// more than spaces and punctuation.
const Case kCases[] = {
    {"a juggler added to itself",
     [] {
         auto juggler = std::make_shared<Juggler>();
         juggler->add(juggler);
         EXPECT_EQ(juggler->size(), 0u);
     },
     "Juggler: refused to add a juggler to itself"},
    {"a juggler added to one it holds, two levels down",
     [] {
         auto outer = std::make_shared<Juggler>(), middle = std::make_shared<Juggler>(),
              inner = std::make_shared<Juggler>();
         // Outer holds middle and middle holds inner, so the last add would close a loop through
         // two levels. Looking at direct members alone would not find it.
         outer->add(middle);
         middle->add(inner);
         inner->add(outer);
         EXPECT_FALSE(inner->contains(outer));
         outer->advanceTime(0.1);  // returns: there is no cycle to run round
         outer->purge();
     },
     "Juggler: refused to add a juggler to itself or to one it holds"},
    {"a display property tweened on a target that is not a display object",
     [] {
         Quad quad(10, 10);
         // The cast hides the quad's type, so the tween sees a bare address and has no display
         // object to move or fade.
         Tween tween(static_cast<const void*>(&quad), 1.0);
         tween.moveTo(5, 5).fadeTo(0);
         EXPECT_FALSE(tween.hasProperties());
         // Runs the whole duration: had the properties been accepted, x would now be 5 and alpha
         // 0.
         tween.advanceTime(1.0);
         EXPECT_EQ(quad.x(), 0);
         EXPECT_EQ(quad.alpha(), 1);
     },
     "Tween: display property \"x\" on a target that is not a display object"},
    {"a tween property without a setter",
     [] {
         int box = 0;
         // The box only lends its address as a target; values would travel through the getter and
         // setter, and one of those is missing.
         Tween tween(&box, 1.0);
         tween.animate(
             "v", [] { return 0.0f; }, nullptr, 1);
         EXPECT_FALSE(tween.hasProperties());
     },
     "Tween: property \"v\" has no getter or setter"},
    {"a colour tween without a getter",
     [] {
         int box = 0;
         Tween tween(&box, 1.0);
         tween.animateColor(
             "tint", nullptr, [](std::uint32_t) {}, 0xff0000);
         EXPECT_FALSE(tween.hasProperties());
     },
     "Tween: colour \"tint\" has no getter or setter"},
    {"a timeline added to one it holds",
     [] {
         // The loop would run through two different timeline classes, so the check has to work
         // across both.
         auto outer = std::make_shared<Serial>();
         auto inner = std::make_shared<Parallel>();
         outer->add(inner);
         inner->add(outer);
         EXPECT_EQ(inner->numMembers(), 0u);
     },
     "Timeline: refused an empty member, or the timeline itself or one that holds it"},
    {"a timer without a function",
     [] {
         Timers timers;
         EXPECT_EQ(timers.setTimeout(nullptr, 10), Timers::kNone);
         EXPECT_EQ(timers.size(), 0u);
     },
     "Timers: a timer without a function"},
    {"a timer with a delay that is not a number",
     [] {
         Timers timers;
         // NaN compares false with every number, so a due time worked out from it could never be
         // reached.
         EXPECT_EQ(timers.setInterval([] {}, std::nan("")), Timers::kNone);
         EXPECT_EQ(timers.size(), 0u);
     },
     "Timers: a timer with a delay of"},
    {"timers taken back in time",
     [] {
         // Starting at 100 makes the timer due at 110. The step back to 50 must leave the time at
         // 100 and the timer in place, so that the step to 110 still fires it once.
         Timers timers(100);
         int fired = 0;
         timers.setTimeout([&] { ++fired; }, 10);
         timers.advanceTo(50);
         EXPECT_EQ(timers.now(), 100);
         timers.advanceTo(110);
         EXPECT_EQ(fired, 1);
     },
     "Timers: time went back from"},
    {"the clock advanced backwards",
     [] {
         Clock clock;
         clock.advance(10);
         clock.advance(-1);
         EXPECT_EQ(clock.now(), 10);
     },
     "Clock: refused to advance by -1"},
    {"an empty child",
     [] {
         Sprite sprite;
         sprite.addChild(nullptr);
         EXPECT_EQ(sprite.numChildren(), 0);
     },
     "Sprite '': ignoring an empty child"},
    {"a sprite made a child of its own child",
     [] {
         auto outer = std::make_shared<Sprite>(), inner = std::make_shared<Sprite>();
         outer->setName("outer");
         outer->addChild(inner);
         inner->addChild(outer);
         EXPECT_EQ(inner->numChildren(), 0);
         // A refused add must not leave half a link behind, with a parent set but no child listed.
         EXPECT_EQ(outer->parent(), nullptr);
     },
     "Sprite '': ignoring 'outer', which is this sprite or one of its ancestors"},
    {"setChildIndex of an object that is not a child",
     [] {
         Sprite sprite;
         sprite.addChild(std::make_shared<Quad>(1, 1));
         // This second quad has the same size as the child, so the two can be told apart by
         // identity alone.
         sprite.setChildIndex(std::make_shared<Quad>(1, 1), 0);
         EXPECT_EQ(sprite.numChildren(), 1);
     },
     "Sprite '': setChildIndex of an object that is not a child"},
    {"an alpha that is not a number",
     [] {
         Quad quad(1, 1);
         // A valid value other than the default 1 comes first, so the check tells "kept the old
         // alpha" from "went back to the default".
         quad.setAlpha(0.5f);
         quad.setAlpha(kNaN);
         EXPECT_EQ(quad.alpha(), 0.5f);
     },
     "DisplayObject '': ignoring an alpha that is not a number"},
    {"a width that is not a number",
     [] {
         Quad quad(10, 10);
         // A NaN that got through would show in the scale, which must still be 1.
         quad.setWidth(kNaN);
         EXPECT_EQ(quad.scaleX(), 1);
     },
     "DisplayObject: ignoring a size that is not a number"},
    {"bounds asked in the space of an object of another tree",
     [] {
         auto a = std::make_shared<Quad>(10, 10), b = std::make_shared<Quad>(10, 10);
         b->setX(100);
         // Neither quad has a parent, so they share no ancestor to go through. The row checks that
         // the call returns and is logged, not which matrix comes back.
         a->getTransformationMatrix(b.get());
     },
     "DisplayObject '': transform to an object of another tree"},
    {"a movie clip at no frame rate",
     [] {
         MovieClip clip({}, 0);
         // At a rate of 0 the length of a frame, 1 / fps, would have no finite value, so a
         // positive rate has to take its place.
         EXPECT_GT(clip.fps(), 0);
     },
     "MovieClip: frame rate 0"},
    {"a stage of negative width",
     [] {
         Stage stage(-4, 10);
         EXPECT_EQ(stage.stageWidth(), 0);
     },
     "Stage: negative width -4; using 0"},
    {"a listener that is no function",
     [] {
         Quad quad(1, 1);
         // The refused listener gets the id 0 and must not count as registered, or the dispatch
         // below would try to call an empty function.
         EXPECT_EQ(quad.addEventListener("touch", nullptr), 0u);
         EXPECT_FALSE(quad.hasEventListener("touch"));
         quad.dispatchEventWith("touch");  // nothing to throw
     },
     "EventDispatcher: refused an empty listener for \"touch\""},
    {"an overlay text field that does not exist",
     [] {
         Juggler juggler;
         Overlay overlay(juggler);
         EXPECT_EQ(&overlay.textField(-1), &overlay.textField(0));
     },
     "Overlay: there is no text field -1"},
    {"a shell asked to start no application",
     [] {
         HeadlessPlatform::Options options;
         options.gpu = false;
         HeadlessPlatform shell(options);
         shell.start(nullptr);
         EXPECT_EQ(shell.application(), nullptr);
     },
     "Host: no application to start"},
};

// gtest finds this function by its name and argument types, and prints the row's description in
// place of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class Misuse : public ::testing::TestWithParam<Case> {};

TEST_P(Misuse, IsLoggedWhereItHappenedAndTheEngineGoesOnSafely) {
    const Case& c = GetParam();
    // Outlives the tolerant scope below, so the line logged inside it is still there to check.
    test::TraceCapture trace;
    {
        const MisuseTolerated tolerated;
        c.misuse();
    }
    EXPECT_TRUE(trace.has({c.logged, "(misuse at "})) << trace.text();
}

INSTANTIATE_TEST_SUITE_P(Cases, Misuse, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // gtest takes only letters, digits and underscores in these names and
                             // wants each to be unique: "an empty child" becomes "anemptychild".
                             std::string name;
                             // The cast in the loop matters because isalnum is undefined for a
                             // negative char.
                             for (const char* p = info.param.what; *p != '\0'; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(MisuseDeathTest, StopsATestProgramWhenNotTolerated) {
    // Test programs run with misuse fatal in every build type, release included.
    EXPECT_TRUE(Log::misuseFatal());
    // The child process stops inside add(), so the size check in the row is not reached. The
    // pattern names Juggler.cpp because the place logged is where the engine noticed the misuse,
    // not where the test made the call.
    EXPECT_DEATH(kCases[0].misuse(),
                 "Juggler: refused to add a juggler to itself.*misuse at "
                 "Juggler\\.cpp:[0-9]+");
}

}  // namespace
}  // namespace engine
