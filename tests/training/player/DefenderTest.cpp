/*
 * Steps one defender frame by frame through update and checks how it follows a team figure, waits,
 * gets angry and runs. A pending action sits behind reactionCnt: a count of 1 makes the next
 * update apply it, which several tests use to enter a known state. From there inSpeed eases
 * towards targetInSpeed, and waitCnt times the current state. Random draws are checked as ranges,
 * not exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayerTestSupport.h"

namespace training::test {
namespace {

using engine::Point;

class Defender : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        team = makeTeam({0, 120, 240});
        d = makeDefender();
    }

    // inSpeed after each of n follow frames, with the random switch to waiting kept away.
    std::vector<int> followSpeeds(int from, int toward, int n) {
        d->innerState = InnerState::Follow;
        d->inSpeed = from;
        d->targetInSpeed = toward;
        std::vector<int> speeds;
        for (int i = 0; i < n; ++i) {
            // A follow may turn to waiting once it has lasted more than 50 frames, so a run of 60
            // needs the count put back before each update.
            d->waitCnt = 0;
            d->update();
            speeds.push_back(d->inSpeed);
        }
        return speeds;
    }

    std::vector<PlayerPtr> team;
    PlayerPtr d;
};

TEST_F(Defender, SpeedFallsToItsTargetExactlyAndRisesToJustShortOfIt) {
    const auto falling = followSpeeds(270, 60, 60);
    const std::vector<int> start(falling.begin(), falling.begin() + 4);
    // Each frame closes a tenth of the gap and drops the fraction: 270 - 21 = 249, then 249 - 18.9
    // = 230.1 gives 230, then 213, then 197.7 gives 197.
    EXPECT_EQ(start, (std::vector<int>{249, 230, 213, 197}));
    EXPECT_EQ(falling.back(), 60);
    for (std::size_t i = 1; i < falling.size(); ++i) EXPECT_LE(falling[i], falling[i - 1]);

    const auto rising = followSpeeds(50, 60, 20);
    // The first step from 50 is a full 1, but 51 + 0.9 is cut back to 51, so the speed sticks
    // there short of 60.
    EXPECT_EQ(rising.front(), 51);
    EXPECT_EQ(rising.back(), 51);
}

TEST_F(Defender, FollowCoversOneInSpeedthOfTheRemainingDistance) {
    d->innerState = InnerState::Follow;
    d->inSpeed = 100;
    // Speed and target are equal, so the divisor stays 100 for this frame: offsets of 300 and -150
    // give steps of 3 and -1.5.
    d->targetInSpeed = 100;
    d->targetPosition = {d->position.x + 300, d->position.y - 150};
    const Point before = d->position;
    d->update();
    EXPECT_FLOAT_EQ(d->position.x, before.x + 3);
    EXPECT_FLOAT_EQ(d->position.y, before.y - 1.5f);
    EXPECT_EQ(d->animationType, AnimationType::Run);
    EXPECT_EQ(d->currentRotation, Player::directionIndex(d->facing()));
}

TEST_F(Defender, AngerStaysWithin0And50) {
    struct Case {
        int amount;
        int anger;
    };
    const Case cases[] = {{25, 25}, {25, 50}, {25, 50}, {-50, 0}, {-10, 0}, {60, 50}};
    for (const auto& c : cases) {
        // The cases share one figure, so each starts from the anger left by the one before: the
        // third 25 would make 75 and is held at 50, and -10 from 0 stays at 0.
        d->addAnger(c.amount);
        EXPECT_EQ(d->anger, c.anger) << c.amount;
    }
}

TEST_F(Defender, AngerLowersTheSpeedTargetOfAFollow) {
    struct Case {
        int anger;
        int lowest, highest;
    };
    // The range slides down by the anger itself: 70 to 90 less 25 is 45 to 65.
    const Case cases[] = {{0, 70, 90}, {25, 45, 65}, {50, 20, 40}};
    for (const auto& c : cases) {
        d->anger = c.anger;
        d->action = Player::Action{team[0], InnerState::Follow};
        d->reactionCnt = 1;
        d->update();
        EXPECT_EQ(d->innerState, InnerState::Follow);
        // Entering a follow sets the speed to 270, and the same frame does not ease it yet.
        EXPECT_EQ(d->inSpeed, 270);
        EXPECT_EQ(d->waitCnt, 0);
        EXPECT_GE(d->targetInSpeed, c.lowest) << c.anger;
        EXPECT_LE(d->targetInSpeed, c.highest) << c.anger;
        EXPECT_EQ(d->animationType, AnimationType::Run);
    }
}

TEST_F(Defender, ANewTargetOnlyAfterTheReactionTime) {
    const Point original = d->targetPosition;
    d->setPlayerToFollow(team[1]);
    ASSERT_GE(d->reactionCnt, 10);
    ASSERT_LE(d->reactionCnt, 30);
    const int frames = d->reactionCnt;
    // The count includes the frame that applies the change: with a reaction of 10, nine updates
    // leave the target alone and the tenth moves it.
    for (int i = 1; i < frames; ++i) {
        d->update();
        EXPECT_EQ(d->targetPosition, original) << "frame " << i;
    }
    d->update();
    EXPECT_NE(d->targetPosition, original);
    EXPECT_EQ(d->playerToFollow.lock(), team[1]);
    // 90 percent of the way from the centre to the followed figure's spot, turned by at most
    // 20 degrees (the vectors are cut to whole units on the way).
    const Point to = team[1]->targetPosition;
    const double full = std::hypot(std::trunc(kCentre.x - to.x), std::trunc(kCentre.y - to.y));
    const Point t = d->targetPosition;
    EXPECT_NEAR(std::hypot(t.x - kCentre.x, t.y - kCentre.y), 0.9 * full, 1.5);
    const double targetAngle = std::atan2(t.y - kCentre.y, t.x - kCentre.x) * Utils::radToDegrees;
    const double figureAngle = std::atan2(to.y - kCentre.y, to.x - kCentre.x) * Utils::radToDegrees;
    EXPECT_LE(Utils::shortAngle(targetAngle, figureAngle),
              Player::MAX_INNER_PLAYER_DEVIATION + 0.5);
}

TEST_F(Defender, WaitingStandsOnTheFirstFrameThenFollowsAgain) {
    d->action = Player::Action{team[0], InnerState::Wait};
    d->reactionCnt = 1;
    d->update();
    ASSERT_EQ(d->innerState, InnerState::Wait);
    EXPECT_FALSE(d->animation_mc->isPlaying());
    const int frames = d->waitCnt;
    ASSERT_GE(frames, 20);
    ASSERT_LE(frames, 45);
    const Point at = d->position;
    for (int i = 1; i < frames; ++i) {
        // The platform's step would advance a playing clip, so frame 0 afterwards shows that the
        // idle clip is really stopped.
        step([&] { d->update(); });
        EXPECT_EQ(d->innerState, InnerState::Wait);
        EXPECT_EQ(d->animationType, AnimationType::Idle);
        EXPECT_EQ(d->animation_mc->currentFrame(), 0);
        EXPECT_EQ(d->position, at);
    }
    d->update();
    EXPECT_EQ(d->innerState, InnerState::Follow);
    EXPECT_EQ(d->animationType, AnimationType::Run);
}

TEST_F(Defender, FollowTurnsToWaitOnlyAfter50Frames) {
    d->action = Player::Action{team[0], InnerState::Follow};
    d->reactionCnt = 1;
    d->update();
    for (int i = 0; i < 50; ++i) {
        d->update();
        ASSERT_EQ(d->innerState, InnerState::Follow) << i;
    }
    int frames = 0;
    // The switch is random, so the loop waits for it; the cap of 5000 turns a switch that does not
    // come into a failure instead of a hang.
    while (d->innerState == InnerState::Follow && frames < 5000) {
        d->update();
        ++frames;
    }
    EXPECT_EQ(d->innerState, InnerState::Wait);
}

TEST_F(Defender, FirstFollowFrameOnTheSpotFacesRightAndRuns) {
    ASSERT_EQ(d->currentRotation, 1);
    ASSERT_EQ(d->animationType, AnimationType::Idle);
    ASSERT_EQ(d->position, d->targetPosition);
    d->update();
    EXPECT_DOUBLE_EQ(d->facing(), 180);
    EXPECT_EQ(d->currentRotation, 5);
    EXPECT_EQ(d->animationType, AnimationType::Run);
}

TEST_F(Defender, RunLoopsOverFrames30To57) {
    d->update();  // running, facing right, standing on its target
    ASSERT_EQ(d->animationType, AnimationType::Run);
    struct Case {
        int frame;
        int after;
    };
    const Case cases[] = {{0, 30}, {29, 30}, {30, 30}, {45, 45}, {57, 57}, {58, 30}, {59, 30}};
    for (const auto& c : cases) {
        d->animation_mc->setCurrentFrame(c.frame);
        // Without the platform's step the clip stays on the frame set above, so a change comes
        // from the loop rule alone.
        d->update();
        EXPECT_EQ(d->animation_mc->currentFrame(), c.after) << c.frame;
    }
}

TEST_F(Defender, ResetToTheCentre) {
    d->position = {10, 10};
    // The spot comes from the match's startPoint, which the fixture set to kCentre.
    d->setStartPosition();
    EXPECT_EQ(d->position, kCentre);
    EXPECT_EQ(d->targetPosition, kCentre);
    EXPECT_EQ(d->startPosition, kCentre);
    EXPECT_EQ(d->animationType, AnimationType::Idle);
}

}  // namespace
}  // namespace training::test
