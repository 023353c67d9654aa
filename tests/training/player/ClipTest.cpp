/*
 * Checks how a Player chooses, places and replaces its animation clip, and how it handles its
 * markers. The facing in data["a"] selects a row of dir_to_ani_map, which gives the atlas and
 * whether the picture is mirrored; the animation type gives the frame names and speed.
 * setAnimation() then swaps the clip both on the figure and on the juggler, and these two places
 * must stay in step. Further tests cover pausing, missing art and disposal.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"

namespace training::test {
namespace {

using engine::Point;

class PlayerClip : public MatchTest {
  protected:
    // A team figure facing direction k (the facing value in the middle of row k).
    PlayerPtr teamFacing(int k) {
        auto p = makeTeam({90})[0];
        // The middle of a row is the mean of its two bounds, but direction 1 lies around 0, where
        // a mean fails: bounds of 340 and 20 would give 180, the opposite way. It therefore gets 0
        // directly.
        p->data["a"] =
            k == 1 ? 0.0 : (Player::dir_to_ani_map[k].above + Player::dir_to_ani_map[k].upTo) / 2;
        return p;
    }
};

TEST_F(PlayerClip, TeamClipsComeFromTheRowsAtlasTypeAndNumber) {
    struct Case {
        AnimationType type;
        const char* name;  // in the sheets
        float fps;
    };
    using A = AnimationType;
    const Case types[] = {{A::Idle, "Idle", 10},
                          {A::Left, "Left", 35},
                          {A::Right, "Right", 35},
                          {A::LeftPass, "LeftPass", 25},
                          {A::RightPass, "RightPass", 25}};
    for (int k = 1; k <= 8; ++k) {
        for (const auto& t : types) {
            auto p = teamFacing(k);
            p->setAnimation(t.type);
            // The row's number is used twice, as the index of the atlas and inside the frame name.
            // Atlas 1 with LeftPass, for example, gives "LeftPassPlayer_01_".
            const int atlas = Player::dir_to_ani_map[k].atlas;
            const auto expected = Assets::playerAtlases[atlas]->getTextures(
                std::string(t.name) + "Player_0" + std::to_string(atlas) + "_");
            // Guards front() below, and keeps an empty lookup from being taken for a match.
            ASSERT_FALSE(expected.empty());
            ASSERT_TRUE(p->animation_mc);
            EXPECT_EQ(p->animation, atlas);
            EXPECT_EQ(p->currentRotation, k);
            EXPECT_EQ(p->animationType, t.type);
            EXPECT_EQ(p->animation_mc->numFrames(), static_cast<int>(expected.size()));
            EXPECT_EQ(p->animation_mc->texture(), expected.front()) << k << " " << t.name;
            EXPECT_FLOAT_EQ(p->animation_mc->fps(), t.fps);
            EXPECT_EQ(p->animation_mc->currentFrame(), 0);
            EXPECT_TRUE(p->animation_mc->loop());
            EXPECT_FALSE(p->animation_mc->touchable());
            // The figure is taken off the team list before it is disposed of, so that no dead
            // player is listed when the next one is made.
            game().outPlayers.clear();
            p->disposeMe();
        }
    }
}

TEST_F(PlayerClip, MirroredRowsAreFlippedAndShiftedBackOverTheFigure) {
    for (int k = 1; k <= 8; ++k) {
        auto p = teamFacing(k);
        p->setAnimation(AnimationType::Idle);
        const auto& row = Player::dir_to_ani_map[k];
        const auto& clip = *p->animation_mc;
        const float w = kTeamFrameWidth * kScale, h = kTeamFrameHeight * kScale;
        EXPECT_FLOAT_EQ(clip.scaleX(), row.mirrored ? -kScale : kScale) << k;
        EXPECT_FLOAT_EQ(clip.scaleY(), kScale) << k;
        // A negative scaleX flips the clip about its own left edge, so from x = -w / 2 it would
        // reach to -3w / 2, beside the figure. The row's x_adj, scaled like the frame, moves it
        // back to the right. Rows that are not mirrored need no shift.
        const float shift = row.mirrored ? row.x_adj * kScale : 0;
        EXPECT_FLOAT_EQ(clip.x(), -w / 2 + shift) << k;
        EXPECT_FLOAT_EQ(clip.y(), -h / 2) << k;
        game().outPlayers.clear();
        p->disposeMe();
    }
    // The loop takes x_adj from the table itself and would follow a wrong entry, so the numbers
    // are fixed here.
    EXPECT_FLOAT_EQ(Player::dir_to_ani_map[1].x_adj, 260);
    EXPECT_FLOAT_EQ(Player::dir_to_ani_map[2].x_adj, 270);
    EXPECT_FLOAT_EQ(Player::dir_to_ani_map[8].x_adj, 270);
}

TEST_F(PlayerClip, DefendersUseTheirOwnAtlasWhateverTheType) {
    auto d = makeDefender();
    EXPECT_EQ(d->atlasMod, 5);
    for (const AnimationType type : {AnimationType::Idle, AnimationType::Run}) {
        d->data["a"] = 270;  // down: atlas 5, so "In5"
        d->setAnimation(type);
        // A defender adds atlasMod to the index only: facing down is atlas 5, so the sheet is 5 +
        // 5 = 10, while the name keeps "05" and animation stays 5. The type plays no part in the
        // name.
        const auto expected = Assets::playerAtlases[10]->getTextures("Player_05_");
        EXPECT_EQ(d->animation, 5);
        EXPECT_EQ(d->animation_mc->texture(), expected.front()) << nameOf(type);
        EXPECT_EQ(d->animation_mc->numFrames(), static_cast<int>(expected.size()));
    }
    // The loop ends with Run, so this is the speed of the running clip.
    EXPECT_FLOAT_EQ(d->animation_mc->fps(), 25);
}

TEST_F(PlayerClip, ReplacingAClipTakesTheOldOneOffTheFigureAndTheClock) {
    auto p = makeTeam({90})[0];
    // Keeps the old clip alive after the swap, so that its parent and its place on the juggler can
    // still be examined.
    const auto old = p->animation_mc;
    ASSERT_TRUE(juggler().contains(old));
    ASSERT_EQ(old->parent(), p.get());
    p->setAnimation(AnimationType::Left);
    EXPECT_FALSE(juggler().contains(old));
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_TRUE(juggler().contains(p->animation_mc));
    EXPECT_EQ(p->animation_mc->parent(), p.get());
    EXPECT_EQ(p->numChildren(), 1);
}

TEST_F(PlayerClip, WalkRequestResolvesFromTheTargetAndTheFacing) {
    auto p = makeTeam({90})[0];  // below the centre, facing up (direction 3)
    ASSERT_EQ(p->getDirection(), 3);
    // Walk is a request, not a clip of its own: it becomes Left or Right by where the target lies
    // as the figure faces. Facing up, a target 30 to the right gives Right; one with the same x
    // counts as Left.
    p->targetPosition = {p->position.x + 30, p->position.y};
    p->setAnimation(AnimationType::Walk);
    EXPECT_EQ(p->animationType, AnimationType::Right);
    p->targetPosition = {p->position.x, p->position.y - 30};  // same x
    p->setAnimation(AnimationType::Walk);
    EXPECT_EQ(p->animationType, AnimationType::Left);
}

TEST_F(PlayerClip, PausedFigureKeepsItsClipAndType) {
    auto p = makeTeam({90})[0];
    const auto clip = p->animation_mc;
    p->pause();
    // While paused the request is dropped whole. The type stays Idle too, so it keeps describing
    // the clip that is shown.
    p->setAnimation(AnimationType::RightPass);
    EXPECT_EQ(p->animation_mc, clip);
    EXPECT_EQ(p->animationType, AnimationType::Idle);
}

TEST_F(PlayerClip, MissingArtIsReportedOnceAndShowsNothing) {
    Assets::playerAtlases.clear();
    Trace trace;
    auto d = makeDefender();  // never turned: direction 1, atlas 3 + 5
    // Repeated requests for the same missing atlas must not fill the log: the count below stays at
    // one. Its number is the row's 3 plus the defender's 5.
    for (int i = 0; i < 5; ++i) d->setAnimation(AnimationType::Idle);
    ASSERT_TRUE(d->animation_mc);
    EXPECT_EQ(d->animation_mc->texture(), nullptr);
    EXPECT_EQ(trace.count("missing player atlas 8"), 1);
    // The run loop still has its frames to count on, invisibly.
    d->setAnimation(AnimationType::Run);
    EXPECT_GE(d->animation_mc->numFrames(), Player::RUN_LOOP_END);

    // Now the atlases exist but hold no pass frames, which is the other way art can be missing; it
    // is traced by frame name instead of atlas number.
    Assets::playerAtlases = makePlayerAtlases({.idle = 4, .side = 16, .pass = 0, .defender = 60});
    auto p = makeTeam({90})[0];
    p->setAnimation(AnimationType::LeftPass);
    p->setAnimation(AnimationType::LeftPass);
    EXPECT_EQ(trace.count("missing frames LeftPassPlayer_01_"), 1);
    // The frame after the release frame must exist, so that a pass can play beyond the point where
    // the ball leaves.
    EXPECT_GT(p->animation_mc->numFrames(), Player::PASS_RELEASE_AFTER_FRAME + 1);
}

TEST_F(PlayerClip, MarkersMissingTheirTextureShowNothing) {
    auto p = makeTeam({90})[0];
    Trace trace;
    // A null texture gives no marker at all, not an empty image, and each kind of marker makes its
    // own trace line.
    p->showIndicator(nullptr);
    p->showCircle(nullptr);
    EXPECT_EQ(p->indicator, nullptr);
    EXPECT_EQ(p->circle, nullptr);
    EXPECT_EQ(trace.count("missing indicator texture"), 1);
    p->hideCircle();  // nothing shown: no trace line
    EXPECT_EQ(trace.count("hide circle"), 0);
}

TEST_F(PlayerClip, CircleFadesInBeneathTheFiguresAndGoesWithItsFade) {
    auto p = makeTeam({90})[0];
    Trace trace;
    p->showCircle(Assets::getTextureByName("playerCircle"));
    ASSERT_TRUE(p->circle);
    EXPECT_EQ(RenderEngine::layerOf(*p->circle), 0);
    EXPECT_FLOAT_EQ(p->circle->alpha(), 0);
    EXPECT_FLOAT_EQ(p->circle->scaleX(), kScale);
    EXPECT_EQ(trace.count("show circle"), 1);
    // 0.15 s is half of the fade, so the whole takes 0.3 s: 1 - (1 - 0.5)^2 = 0.75.
    juggler().advanceTime(0.15);
    EXPECT_NEAR(p->circle->alpha(), 0.75, 1e-3);  // quadratic ease-out halfway
    const auto circle = p->circle;
    p->hideCircle();
    EXPECT_EQ(circle->parent(), nullptr);
    // The circle is hidden in the middle of its fade, so the tween has to be cancelled with it;
    // otherwise the juggler would go on changing an image that is no longer shown.
    EXPECT_FALSE(juggler().containsTweens(circle.get()));
    EXPECT_EQ(trace.count("hide circle"), 1);
}

TEST_F(PlayerClip, DisposeCancelsClipMarkersAndFade) {
    auto p = makeTeam({90})[0];
    p->showIndicator(Assets::getTextureByName("indicator"));
    p->showCircle(Assets::getTextureByName("playerCircle"));
    // Clip and markers are copied before disposal, since the player lets go of its own pointers.
    // The fade has only just begun here, so its tween must be removed as well.
    const auto clip = p->animation_mc;
    const auto indicator = p->indicator;
    const auto circle = p->circle;
    EXPECT_EQ(RenderEngine::layerOf(*indicator), RenderEngine::UI);
    p->disposeMe();
    EXPECT_FALSE(juggler().contains(clip));
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(indicator->parent(), nullptr);
    EXPECT_EQ(circle->parent(), nullptr);
    EXPECT_FALSE(juggler().containsTweens(circle.get()));
    EXPECT_EQ(p->animation_mc, nullptr);
}

}  // namespace
}  // namespace training::test
