/*
 * Takes a Ball through its states and checks where it is, how it spins and what ends each phase. A
 * kick starts a flight that the juggler carries out; its end turns Kicked into Arrived, and a
 * later update() turns that into Received once the receiver is ready. Two clocks are therefore
 * moved by hand: juggler().advanceTime() for flight and spin, ball->update() for the slide before
 * a kick and for reception. Most checks of time stop just short of half a second and then step
 * just past it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestSupport.h"

namespace training::test {
namespace {

using engine::Point;

class BallTest : public MatchTest {
  protected:
    // The base fixture goes first, so that the ball is made in a match that is already set up.
    void SetUp() override {
        MatchTest::SetUp();
        ball = makeBall();
    }

    // A spot on the pitch as a pass target (the phantom's shape).
    static PassTargetPtr spot(Point p) {
        // Both points are the same, which makes a target that stands still; landing() works from
        // targetPosition.
        auto t = std::make_shared<PassTarget>();
        t->position = p;
        t->targetPosition = p;
        return t;
    }

    // Where a kick to a target facing direction 1 lands.
    static Point landing(Point p) {
        // The table is read at the time of the call, so the result follows whichever foot's table
        // is current. The offset is in unscaled units and needs kScale.
        const Point foot = Player::ballToRotation[1];
        return {p.x + foot.x * kScale, p.y + foot.y * kScale};
    }

    // Setting the position alone is not enough: a kick starts from the drawn x and y, so without
    // drawBall() the flight would begin at the place drawn before.
    void lieAt(Point p) {
        ball->setPosition(p);
        drawBall();
    }

    std::shared_ptr<Ball> ball;
};

TEST_F(BallTest, BuiltFromShadowAndSpinClip) {
    ASSERT_EQ(ball->numChildren(), 2);
    const auto shadow = ball->getChildAt(0);
    EXPECT_FLOAT_EQ(shadow->x(), -8 * kScale);
    EXPECT_FLOAT_EQ(shadow->y(), -8 * kScale);
    EXPECT_FLOAT_EQ(shadow->alpha(), 0.7f);
    EXPECT_FLOAT_EQ(shadow->scaleX(), kScale);
    EXPECT_EQ(ball->getChildAt(1), ball->animation);
    EXPECT_FLOAT_EQ(ball->animation->fps(), 60);
    EXPECT_FLOAT_EQ(ball->animation->scaleX(), kScale);
    EXPECT_EQ(ball->animation->numFrames(), 4);
    // The clip only advances while the juggler holds it.
    EXPECT_TRUE(juggler().contains(ball->animation));
    EXPECT_EQ(ball->state, BallState::Idle);
    EXPECT_EQ(ball->radius, 16);
}

TEST_F(BallTest, EveryFlightTakesHalfASecond) {
    // Tenfold distance, same duration: the speed follows from the length of the pass, not the
    // other way round.
    for (const float length : {50.0f, 500.0f}) {
        lieAt({100, 200});
        const Point start{ball->x(), ball->y()};
        const PassTargetPtr receiver = spot({start.x + length, start.y});
        ball->kickTo(receiver);
        EXPECT_EQ(ball->state, BallState::Kicked);
        EXPECT_EQ(ball->player, receiver);
        EXPECT_EQ(ball->startPosition, start);  // the drawn position, not `position`
        const Point end = landing(receiver->targetPosition);
        EXPECT_EQ(ball->targetPosition, end);
        EXPECT_TRUE(ball->animation->isPlaying());

        juggler().advanceTime(0.25);
        // The flight eases out quadratically: at half its time progress is 1 - (1 - 0.5)^2 = 0.75,
        // so three quarters of the way is already done.
        EXPECT_NEAR(ball->progress, 0.75, 1e-6);
        EXPECT_NEAR(ball->position.x, start.x + 0.75 * (end.x - start.x), 1e-3) << length;
        EXPECT_NEAR(ball->position.y, start.y + 0.75 * (end.y - start.y), 1e-3);
        // 0.25 + 0.2499 = 0.4999 s is still in flight; the next 0.0002 brings it to 0.5001. The
        // small margin on each side keeps rounding from deciding the result.
        juggler().advanceTime(0.2499);
        EXPECT_EQ(ball->state, BallState::Kicked) << length;
        juggler().advanceTime(0.0002);
        EXPECT_EQ(ball->state, BallState::Arrived) << length;
        EXPECT_EQ(ball->position, end);
        EXPECT_FALSE(ball->animation->isPlaying());
        EXPECT_EQ(ball->animation->currentFrame(), 0);
        EXPECT_EQ(ball->flight(), nullptr);
    }
}

TEST_F(BallTest, PauseKeepsTheRemainingTime) {
    lieAt({100, 200});
    ball->kickTo(spot({400, 200}));
    juggler().advanceTime(0.25);
    const Point halfway = ball->position;
    ball->pause();
    // The repeated call is deliberate: a second pause must not lose the time left, and a single
    // unpause must be enough to resume.
    ball->pause();
    EXPECT_FALSE(ball->animation->isPlaying());
    // Three seconds is far more than the quarter second left, so a flight that still ran would
    // have arrived.
    juggler().advanceTime(3.0);
    ball->update();
    EXPECT_EQ(ball->position, halfway);
    EXPECT_EQ(ball->state, BallState::Kicked);
    ball->unpause();
    EXPECT_TRUE(ball->animation->isPlaying());
    // The remaining 0.25 s counts from unpause(): after 0.2499 the ball still flies, after 0.2501
    // it has arrived.
    juggler().advanceTime(0.2499);
    EXPECT_EQ(ball->state, BallState::Kicked);
    juggler().advanceTime(0.0002);
    EXPECT_EQ(ball->state, BallState::Arrived);
}

// unpause() starts the clip without regard to whether it was playing before the pause.
TEST_F(BallTest, UnpauseSpinsABallThatLiesStill) {
    lieAt({100, 200});
    EXPECT_FALSE(ball->animation->isPlaying());
    ball->pause();
    ball->unpause();
    EXPECT_TRUE(ball->animation->isPlaying());
    EXPECT_FALSE(ball->paused);
}

TEST_F(BallTest, SlidesASixthOfTheWayToTheKickPointEachStep) {
    lieAt({100, 200});
    ball->prepareForKick({160, 200});
    EXPECT_EQ(ball->state, BallState::Prepare);
    ball->update();
    // The distance left is 60, and a sixth of it is 10, so x goes from 100 to 110. The next step
    // takes a sixth of the remaining 50, which leaves 41.667: the steps shrink as the ball nears
    // the point.
    EXPECT_FLOAT_EQ(ball->position.x, 110);
    ball->update();
    EXPECT_NEAR(160 - ball->position.x, 41.667, 1e-3);
    ball->pause();
    ball->update();
    EXPECT_NEAR(160 - ball->position.x, 41.667, 1e-3);
}

TEST_F(BallTest, ReceivedOnlyOnceTheReceiverStands) {
    const auto team = makeTeam({0, 120, 240});
    makeDefender();
    auto receiver = team[0];
    // Sends the receiver off to a point 40 away, so that it is not standing when the ball arrives.
    receiver->gotoPoint({receiver->position.x, receiver->position.y + 40});
    game().playerWithBall = receiver;
    lieAt({100, 200});
    ball->kickTo(receiver);
    juggler().advanceTime(0.5001);
    ASSERT_EQ(ball->state, BallState::Arrived);
    ball->update();
    ball->update();
    EXPECT_EQ(ball->state, BallState::Arrived);
    // Set by hand in place of running the player to its goal; this is the only change between the
    // updates that leave the ball Arrived and the one that receives it.
    receiver->state = PlayerState::Wait;
    ball->update();
    EXPECT_EQ(ball->state, BallState::Received);
}

// The phantom has no run to finish, so one update after the flight's end passes through Arrived to
// Received. The update at 0.4999 s shows that reception does not come early.
TEST_F(BallTest, APassToThePhantomIsReceivedInTheFirstUpdateAfterTheFlight) {
    makeTeam({0, 120, 240});
    makeDefender();
    game().gameType = GameType::Blitz;
    game().emptyPlayer = spot({300, 300});
    game().playerWithBall = game().emptyPlayer;
    lieAt({100, 200});
    ball->kickTo(game().emptyPlayer);
    juggler().advanceTime(0.4999);
    ball->update();
    EXPECT_EQ(ball->state, BallState::Kicked);
    juggler().advanceTime(0.0002);
    ball->update();
    EXPECT_EQ(ball->state, BallState::Received);
}

TEST_F(BallTest, AFlightBegunInAnotherStateEndsWithoutArriving) {
    for (const BallState state : {BallState::Received, BallState::Prepare}) {
        lieAt({100, 200});
        ball->state = state;
        // doMove() flies to the exact point, without the foot offset that kickTo() adds, and
        // leaves the state alone. Only a ball that is Kicked becomes Arrived and has its spin
        // stopped at the end.
        ball->doMove({300, 300});
        juggler().advanceTime(0.5001);
        EXPECT_EQ(ball->state, state);
        EXPECT_EQ(ball->position, (Point{300, 300}));
        EXPECT_TRUE(ball->animation->isPlaying()) << nameOf(state);
    }
}

TEST_F(BallTest, StopMeDropsTheFlightAndFreezesTheSpin) {
    lieAt({100, 200});
    ball->kickTo(spot({400, 200}));
    juggler().advanceTime(0.1);
    const Point at = ball->position;
    // Unlike pause(), this discards the flight, so there is nothing to resume. The arrival never
    // happens and the state stays Kicked.
    ball->stopMe();
    EXPECT_EQ(ball->flight(), nullptr);
    EXPECT_FALSE(ball->animation->isPlaying());
    juggler().advanceTime(1);
    EXPECT_EQ(ball->position, at);
    EXPECT_EQ(ball->state, BallState::Kicked);
}

TEST_F(BallTest, ANewFlightReplacesTheOldOne) {
    lieAt({100, 200});
    ball->kickTo(spot({400, 200}));
    juggler().advanceTime(0.1);
    // Brings the drawn position up to date after 0.1 s, since the new flight starts from there.
    // The new flight then gets its own full half second.
    drawBall();
    ball->doMove({100, 500});
    juggler().advanceTime(0.5001);
    EXPECT_EQ(ball->position, (Point{100, 500}));
    EXPECT_EQ(ball->state, BallState::Arrived);
}

TEST_F(BallTest, DisposeLeavesNothingThatCallsBack) {
    lieAt({100, 200});
    ball->kickTo(spot({400, 200}));
    // Held separately so that the juggler can still be asked about the clip after disposal.
    const auto clip = ball->animation;
    ball->disposeMe();
    EXPECT_FALSE(juggler().contains(clip));
    EXPECT_EQ(ball->numChildren(), 0);
    const Point at = ball->position;
    juggler().advanceTime(1);
    EXPECT_EQ(ball->position, at);
    EXPECT_EQ(ball->state, BallState::Kicked);
}

TEST_F(BallTest, WithoutItsArtTheBallStillPlaysInvisibly) {
    game().ball.reset();
    // An empty manager makes the texture lookups fail. Each missing name must be traced once, and
    // the clip must still exist without a texture, because kicking and arriving use it.
    Assets::manager = std::make_shared<engine::AssetManager>();
    Trace trace;
    auto bare = std::make_shared<Ball>(Record{{"scale", kScale}});
    game().ball = bare;
    EXPECT_EQ(trace.count("football"), 1);
    EXPECT_EQ(trace.count("ballShadow"), 1);
    ASSERT_TRUE(bare->animation);
    EXPECT_EQ(bare->animation->texture(), nullptr);
    bare->setPosition({10, 10});
    bare->kickTo(spot({200, 10}));
    juggler().advanceTime(0.5001);
    EXPECT_EQ(bare->state, BallState::Arrived);
}

TEST(BallClassState, ANewApplicationStartsWithoutDeflectionAndWithTheLeftFootTable) {
    TestHost host;
    // Both statics outlive an application. They are set away from their starting values so that
    // only a real reset passes.
    Ball::reflected = true;
    Player::ballToRotation = Player::ballToRotationRight;
    host.startApplication([](engine::Platform& p) { return std::make_unique<Main>(p); });
    EXPECT_FALSE(Ball::reflected);
    EXPECT_EQ(Player::ballToRotation, Player::ballToRotationLeft);
}

}  // namespace
}  // namespace training::test
