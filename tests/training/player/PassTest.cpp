/*
 * Follows a pass from reception to release, then checks what pausing does to a figure. gotBall
 * starts a wait on the clock; once it is over and a receiver is settled, update starts the pass
 * clip, whose frame decides when the ball leaves and when the figure idles again. Tests that need
 * time to pass use step, which also runs clips and clock; those about a single frame set it by
 * hand and call update alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestSupport.h"

namespace training::test {
namespace {

using engine::Point;

// Three team figures, the user's at index 1, a defender and the ball; figure 2 holds it.
class PlayerPass : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        team = makeTeam({0, 120, 240});
        makeDefender();
        makeBall();
        holder = team[2];
        game().playerWithBall = holder;
        // minWait has to come first because gotBall draws waitForPass from it: 50 gives 50 to 61.
        holder->minWait = 50;
        holder->gotBall();
    }

    // Steps the holder until its pass clip runs (or the step budget is spent).
    bool runUntilKick(int budget = 120) {
        // The state is tested before each step, so the loop ends right after the step that enters
        // Kick, with the clip just begun.
        for (int i = 0; i < budget && holder->state != PlayerState::Kick; ++i) {
            step([&] { holder->update(); });
        }
        return holder->state == PlayerState::Kick;
    }

    std::vector<PlayerPtr> team;
    PlayerPtr holder;
};

TEST_F(PlayerPass, StartsAfterTheWaitTurnedToTheReceiverWithTheBallAtItsFoot) {
    game().selectedPlayer = team[0];
    ASSERT_TRUE(runUntilKick());
    EXPECT_EQ(holder->passTo, team[0]);
    const bool left = holder->animationType == AnimationType::LeftPass;
    ASSERT_TRUE(left || holder->animationType == AnimationType::RightPass);
    // ballToRotation is shared by all figures and holds the table of the kicking foot, so its
    // value belongs to the latest pass started.
    EXPECT_EQ(Player::ballToRotation,
              left ? Player::ballToRotationLeft : Player::ballToRotationRight);
    // Facing the receiver: its direction index picks the foot offset.
    const Point to = team[0]->position, from = holder->position;
    EXPECT_EQ(holder->currentRotation,
              Player::directionIndex(
                  std::atan2(to.y - from.y, to.x - from.x) * Utils::radToDegrees + 180));
    // The offset is scaled with the figure: at 0.8 an offset of 10 puts the ball 8 away.
    const Point foot = Player::ballToRotation[static_cast<std::size_t>(holder->currentRotation)];
    const auto& ball = *game().ball;
    EXPECT_EQ(ball.state, BallState::Prepare);
    EXPECT_FLOAT_EQ(ball.kickPosition.x, holder->position.x + foot.x * kScale);
    EXPECT_FLOAT_EQ(ball.kickPosition.y, holder->position.y + foot.y * kScale);
}

TEST_F(PlayerPass, ReleasedOnceAfterFrame6AndIdleOnTheLastFrame) {
    game().selectedPlayer = team[0];
    ASSERT_TRUE(runUntilKick());
    auto& clip = *holder->animation_mc;
    const int last = clip.numFrames() - 1;
    const auto& ball = *game().ball;

    for (int f = 0; f <= Player::PASS_RELEASE_AFTER_FRAME; ++f) {
        clip.setCurrentFrame(f);
        holder->update();
        EXPECT_TRUE(holder->haveBall) << "frame " << f;
        EXPECT_EQ(ball.state, BallState::Prepare);
    }
    clip.setCurrentFrame(Player::PASS_RELEASE_AFTER_FRAME + 1);
    holder->update();
    EXPECT_FALSE(holder->haveBall);
    EXPECT_EQ(ball.state, BallState::Kicked);
    // The receiver counts as the holder from the release on, while the ball is still in flight.
    EXPECT_EQ(game().playerWithBall, team[0]);
    const auto flight = ball.flight();
    ASSERT_TRUE(flight);

    // The test clip has 10 frames, so last is 9. A second kick would give the ball another flight;
    // finding the same one on the later frames shows that the release happens once.
    for (int f = Player::PASS_RELEASE_AFTER_FRAME + 2; f < last; ++f) {
        holder->animation_mc->setCurrentFrame(f);
        holder->update();
        EXPECT_EQ(ball.flight(), flight) << "kicked again on frame " << f;
        EXPECT_EQ(holder->state, PlayerState::Kick);
    }
    holder->animation_mc->setCurrentFrame(last);
    holder->update();
    EXPECT_EQ(holder->state, PlayerState::Wait);
    EXPECT_EQ(holder->animationType, AnimationType::Idle);
    EXPECT_EQ(ball.flight(), flight);
}

// The user taps a move while the own figure's pass clip still runs: the walk must survive the
// clip's last frame, or the figure stands off the spot the next pass is aimed at.
TEST_F(PlayerPass, AWalkOrderedDuringThePassClipStillHappens) {
    struct Case {
        const char* order;
        std::function<void(Player&)> give;
    };
    const Case cases[] = {
        {"move along the circle", [](Player& p) { p.move(150.0, 240.0); }},
        {"corner move", [](Player& p) { p.gotoCorner(3); }},
        {"point",
         [](Player& p) {
             p.gotoPoint({p.position.x + 60, p.position.y + 80});
         }},
    };
    for (const auto& c : cases) {
        holder = team[1];
        // The case before left the figure at the end of its walk, so place, state and ball are set
        // up again.
        holder->setPosition(120);
        holder->state = PlayerState::Wait;
        game().playerWithBall = holder;
        holder->minWait = 50;
        holder->gotBall();
        game().selectedPlayer = team[0];
        ASSERT_TRUE(runUntilKick()) << c.order;
        auto& clip = *holder->animation_mc;
        clip.setCurrentFrame(Player::PASS_RELEASE_AFTER_FRAME + 1);
        holder->update();
        ASSERT_FALSE(holder->haveBall) << c.order;

        c.give(*holder);
        const Point target = holder->targetPosition;
        ASSERT_NE(target, holder->position) << c.order;
        // The clip's end and the order compete for the state here: without an order this frame
        // sets Wait, which would drop the walk before its first step.
        holder->animation_mc->setCurrentFrame(holder->animation_mc->numFrames() - 1);
        holder->update();
        EXPECT_NE(holder->state, PlayerState::Wait) << c.order;

        for (int i = 0; i < 300 && holder->state != PlayerState::Wait; ++i) {
            step([&] { holder->update(); });
        }
        EXPECT_EQ(holder->state, PlayerState::Wait) << c.order;
        EXPECT_EQ(holder->position, target) << c.order << ": stopped off its target";
    }
}

TEST_F(PlayerPass, UsersFigureKeepsTheBallUntilAReceiverIsChosen) {
    holder = team[1];
    game().playerWithBall = holder;
    holder->gotBall();
    // The wait runs out early in these steps, but the user's figure does not pick a receiver
    // itself, so no pass starts.
    EXPECT_FALSE(runUntilKick(180));  // three seconds
    EXPECT_TRUE(holder->haveBall);
    game().selectedPlayer = team[0];
    EXPECT_TRUE(runUntilKick(2));
}

TEST_F(PlayerPass, TeamMatesHoldWhileTheyMayNotPass) {
    game().cpuCanPass = false;
    EXPECT_FALSE(runUntilKick(180));
    game().cpuCanPass = true;
    // The wait ran out during the 180 steps, so two more are enough. The test sets no receiver: a
    // team mate finds its own.
    EXPECT_TRUE(runUntilKick(2));
}

TEST_F(PlayerPass, AHugeMinimumWaitHoldsTheBall) {
    // About 1000 seconds in the clock's milliseconds, against two seconds of stepping; the draw
    // adds at most 11.
    holder->minWait = 1000000;
    holder->gotBall();
    EXPECT_GE(holder->waitForPass, 1000000);
    EXPECT_LE(holder->waitForPass, 1000011);
    EXPECT_FALSE(runUntilKick(120));
}

TEST_F(PlayerPass, GotBallStandsAndRemembersTheBall) {
    auto& mate = *team[0];
    mate.gotoPoint({mate.position.x, mate.position.y + 50});
    mate.minWait = 700;
    // The figure is still Moving here; receiving the ball breaks off that walk.
    mate.gotBall();
    EXPECT_EQ(mate.state, PlayerState::Wait);
    EXPECT_TRUE(mate.haveBall);
    EXPECT_TRUE(mate.hadBall);
    EXPECT_EQ(mate.gotBallTime, static_cast<int>(Main::_instance->getTimer()));
    EXPECT_GE(mate.waitForPass, 700);
    EXPECT_LE(mate.waitForPass, 711);
    mate.resetMe();
    EXPECT_TRUE(mate.hadBall);  // never cleared
}

class PlayerPause : public MatchTest {};

TEST_F(PlayerPause, PauseDoesNotNestAndFreezesEverything) {
    auto p = makeTeam({0, 90, 180})[2];
    p->gotoPoint({p->position.x, p->position.y - 200});
    p->update();
    ASSERT_EQ(p->state, PlayerState::DoMove);
    p->pause();
    p->pause();
    const int frame = p->animation_mc->currentFrame();
    const Point at = p->position;
    // Half a second would be enough for a running clip to reach frames that move the figure, as
    // the same span after unpause shows.
    step([&] { p->update(); }, 30);
    EXPECT_EQ(p->animation_mc->currentFrame(), frame);
    EXPECT_EQ(p->position, at);
    p->unpause();  // one undoes any number
    EXPECT_FALSE(p->paused);
    EXPECT_TRUE(p->animation_mc->isPlaying());
    step([&] { p->update(); }, 30);
    EXPECT_NE(p->position, at);
}

TEST_F(PlayerPause, AnIdleClipStaysFrozenAfterUnpause) {
    // A single angle fills index 0, so the default user index of 1 matches nobody and this figure
    // is not the user's.
    auto p = makeTeam({90})[0];
    ASSERT_EQ(p->animationType, AnimationType::Idle);
    p->pause();
    p->unpause();
    EXPECT_FALSE(p->animation_mc->isPlaying());
    const auto clip = p->animation_mc;
    step([&] { p->update(); }, 30);
    EXPECT_EQ(clip->currentFrame(), 0);
    p->setAnimation(AnimationType::Idle);  // the next change plays again
    EXPECT_TRUE(p->animation_mc->isPlaying());
}

TEST_F(PlayerPause, ResetWhilePausedKeepsTheOldClipButUnpauses) {
    auto p = makeTeam({90})[0];
    p->setAnimation(AnimationType::Left);
    const auto clip = p->animation_mc;
    p->state = PlayerState::DoMove;
    p->pause();
    // The state changes at once but the clip does not while paused, so the figure is left in Wait
    // with a side step on show.
    p->resetMe();
    EXPECT_EQ(p->state, PlayerState::Wait);
    EXPECT_EQ(p->animation_mc, clip);
    EXPECT_EQ(p->animationType, AnimationType::Left);
    EXPECT_FALSE(p->paused);
}

}  // namespace
}  // namespace training::test
