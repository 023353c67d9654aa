#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "apps/driver/MatchDump.h"
#include "tests/training/AppFixture.h"
#include "training/Main.h"
#include "training/TrainingScreen.h"
#include "training/game/Game.h"
#include "training/game/Player.h"
#include "training/game/Tutorial.h"

namespace training::testing {

// The real application with a lesson open, and the moves that take it from step to step.
// Tests reach into the lesson through Game::_instance, as the match does.
class LessonFixture : public AppFixture {
  protected:
    // Opens a lesson ("receiving" or "passing") as the training selection would, and waits
    // for its first message; false when it never comes.
    bool openLesson(const std::string& lesson, driver::Driver::Options options = {}) {
        if (!driver && !start(options)) return false;
        Main::_instance->gotoScreen(ScreenId::Game,
                                    TrainingScreen::lessonRecord(lessonNamed(lesson)));
        return stepUntil(
            [this] { return Game::_instance && driver::lessonDump(game()).is_object(); });
    }

    static TrainingScreen::Action lessonNamed(const std::string& lesson) {
        return lesson == "passing" ? TrainingScreen::Action::Passing
                                   : TrainingScreen::Action::Receiving;
    }

    Game& game() const { return *Game::_instance; }
    Tutorial& lesson() const { return *game().tutorial; }
    int progress() const { return static_cast<int>(game().tutorialProgress()); }
    std::string header() const { return lesson().tutorialHeaderTb->text(); }
    std::string message() const { return lesson().tutorialTb->text(); }

    // Runs steps until the condition holds, at most a minute of game time.
    bool stepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 60 * 60; ++i) {
            if (done()) return true;
            driver->steps(1);
        }
        return done();
    }

    void tap(engine::Point p) { driver->tap(p.x, p.y); }
    // A tap on the pitch well away from every spot of the lessons.
    void tapAside() { driver->tap(320, 330); }

    // Takes the receiving lesson on to `step` (up to 7) the way a player does.
    bool receivingTo(int step) {
        while (progress() < std::min(step, 3)) tapAside();
        if (step < 3) return progress() == step;
        if (step == 3) return true;
        tap(lesson().bestPositionTap());
        if (!stepUntil([this] { return progress() == 4; })) return false;
        if (step == 4) return true;
        if (!stepUntil([this] { return lesson().nextSessionBtn != nullptr; })) return false;
        std::string error;
        if (!driver->press("NEXT SESSION", &error)) return false;
        return passingTo(step);
    }
    // From step 5 of either lesson on to `step`.
    bool passingTo(int step) {
        if (progress() == 5 && step > 5) tap(lesson().spotPos[0]);
        if (step == 6) return progress() == 6;
        // The pass to the right team-mate arrives before the last tap.
        if (step > 6 && !stepUntil([this] {
                return game().paused && game().pauseFlag == PauseFlag::Tutorial;
            })) {
            return false;
        }
        if (progress() == 6 && step > 6) tapAside();
        return progress() == step;
    }
};

}  // namespace training::testing
