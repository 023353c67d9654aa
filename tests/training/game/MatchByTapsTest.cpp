// Whole Classic matches played through taps on the pitch, as a user plays them.
#include <gtest/gtest.h>

#include "tests/training/game/MatchFixture.h"
#include "training/controls/GameOverScreen.h"

namespace training::testing {
namespace {

// Drives a match from decision to decision: steps run while play goes on, and a tap answers each
// pause. The tests use this to get past the opening, then spoil one decision and read the reason
// from the overlay.
class MatchByTaps : public MatchFixture {
  protected:
    // Answers every decision: the most open team-mate, or a spot beside the user's figure.
    // Returns once `passes` passes were received, or the match ended.
    void playWell(int passes) {
        // The bound of 7200 rounds ends the loop even if play stalls, so callers check the state
        // or the pass count themselves.
        for (int i = 0; i < 60 * 120 && game().passCnt < passes && game().state == MatchState::Play;
             ++i) {
            if (game().paused && game().pauseFlag == PauseFlag::SelectPlayer) {
                std::string error;
                // A failed ASSERT here leaves only playWell, not the test that called it.
                ASSERT_TRUE(driver->tapFigure(mostOpenTeamMate(), &error)) << error;
            } else if (game().paused && game().pauseFlag == PauseFlag::SelectPosition) {
                const engine::Point me = driver::figurePosition(game(), game().myPlayer->id());
                // 30 units away is near enough to be accepted as a position, unlike the 345 used
                // for the wrong one.
                driver->tap(me.x, me.y + 30);
            } else {
                driver->steps(1);
            }
        }
    }
    int mostOpenTeamMate() const {
        // -1 stays as the result when there is no team-mate. Clearance also starts below zero, so
        // a distance of 0 can still win; on a tie the earlier figure is kept.
        int best = -1;
        double clearance = -1;
        for (const auto& p : game().outPlayers) {
            if (p == game().myPlayer) continue;
            // Measured at the spot the team-mate is heading for, not where it stands now.
            const double c = game().getNearestDistance(p->targetPosition);
            if (c > clearance) {
                clearance = c;
                best = p->id();
            }
        }
        return best;
    }
    // Leaves the wanted decision unanswered for the caller. If it never comes, this returns
    // without a failure.
    void waitForDecision(PauseFlag flag) {
        for (int i = 0; i < 60 * 120 && !(game().paused && game().pauseFlag == flag); ++i) {
            if (game().paused && game().pauseFlag != flag) {
                // Answer the other kind of decision and go on.
                const engine::Point me = driver::figurePosition(game(), game().myPlayer->id());
                if (game().pauseFlag == PauseFlag::SelectPlayer) {
                    std::string error;
                    driver->tapFigure(mostOpenTeamMate(), &error);
                } else {
                    driver->tap(me.x, me.y + 30);
                }
            } else {
                driver->steps(1);
            }
        }
    }
    // Empty while no overlay exists, so a match still running fails the comparison instead of
    // dereferencing null.
    std::string reason() const {
        return game().hud.gameOverScreen ? game().hud.gameOverScreen->data().reason : "";
    }
};

TEST_F(MatchByTaps, SeveralPassesThenTheTimeRunsOut) {
    ASSERT_TRUE(open("5v2"));
    playWell(6);
    // playWell also returns when the match ends early, which would make the rest meaningless.
    ASSERT_EQ(game().state, MatchState::Play);
    EXPECT_GE(game().passCnt, 6);
    EXPECT_GT(game().score, 0);
    // The next decision, whichever kind, goes unanswered.
    for (int i = 0; i < 60 * 60 && !game().paused; ++i) driver->steps(1);
    ASSERT_TRUE(game().pauseFlag == PauseFlag::SelectPlayer ||
                game().pauseFlag == PauseFlag::SelectPosition);
    // Seconds to milliseconds, plus a margin to get past the limit: 7 s waits 7100 ms.
    waitMs(game().clocks.allowedTime * 1000 + 100);
    EXPECT_EQ(reason(), "YOUR TIME RAN OUT!");
}

TEST_F(MatchByTaps, AFarPositionIsAWrongPosition) {
    ASSERT_TRUE(open("5v2"));
    playWell(3);
    waitForDecision(PauseFlag::SelectPosition);
    const engine::Point me = driver::figurePosition(game(), game().myPlayer->id());
    // Goes towards the side with more room: from x 200 to 545, from x 400 to 55.
    driver->tap(me.x < 320 ? me.x + 345 : me.x - 345, me.y);
    EXPECT_EQ(reason(), "WRONG POSITION");
}

TEST_F(MatchByTaps, ATapIntoEmptySpaceLosesTheBall) {
    ASSERT_TRUE(open("5v2"));
    playWell(3);
    waitForDecision(PauseFlag::SelectPlayer);
    for (const auto& d : game().inPlayers) {
        // Position and target are moved together, so no defender has a way to walk back. One near
        // the ball's path could turn the reason into an interception.
        d->position = d->targetPosition = {320, 2000};  // nobody to intercept the lost pass
        d->reactionCnt = 100000;
    }
    driver->tap(game().startPoint.x, game().startPoint.y);
    waitMs(2500);
    EXPECT_EQ(reason(), "BALL LOST");
}

TEST_F(MatchByTaps, ABlockedReceiverIsIntercepted) {
    ASSERT_TRUE(open("5v2"));
    playWell(3);
    waitForDecision(PauseFlag::SelectPlayer);
    // A defender stands still on the line to the team-mate the user taps.
    const int mate = mostOpenTeamMate();
    // The mate was picked before the defenders move, since moving them could change who is most
    // open. Between (100, 200) and (300, 600) they would all stand at (200, 400).
    const engine::Point a = game().myPlayer->position, b = figure(mate).targetPosition;
    for (const auto& d : game().inPlayers) {
        d->position = d->targetPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        d->reactionCnt = 100000;
    }
    std::string error;
    ASSERT_TRUE(driver->tapFigure(mate, &error)) << error;
    waitMs(2000);
    EXPECT_EQ(reason(), "BALL INTERCEPTED");
}

}  // namespace
}  // namespace training::testing
