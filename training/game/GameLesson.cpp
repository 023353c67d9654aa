// Where the guided lessons join the match: each hook hands over to the lesson
// (training/game/Tutorial.h) while the match runs as one, and does nothing in a plain match;
// and what the lesson may ask of the match (LessonHost).
#include "training/game/Game.h"
#include "training/game/Player.h"
#include "training/game/Tutorial.h"

namespace training {

bool Game::tutorialClick(engine::Point p) {
    return tutorial ? tutorial->tutorialClick(p) : true;
}

void Game::playerArrived(Player& p) {
    if (tutorial && hasTutorial) tutorial->playerArrived(p);
}

void Game::pauseTutorial() {
    if (tutorial) tutorial->pauseTutorial();
}

void Game::setUpLesson() {
    tutorial = std::make_shared<Tutorial>(static_cast<LessonHost&>(*this), data);
    tutorial->setUp();
}

void Game::lessonMove(engine::Point p) {
    if (tutorial) tutorial->lessonMove(p);
}

void Game::endTutorial() {
    if (tutorial) tutorial->endTutorial();
}

LessonStep Game::tutorialProgress() const {
    return tutorial ? tutorial->step() : LessonStep::Waiting;
}

// --- LessonHost --------------------------------------------------------------------------------

engine::Point Game::cone(int index) const {
    const auto& c = setup.cones.at(static_cast<std::size_t>(index));
    return {c->x(), c->y()};
}

void Game::setGuided(bool guided) {
    hasTutorial = guided;
    if (!guided) isTutorial = false;
}

void Game::leave(Outcome toward) {
    exitFlag = toward;
    leavePressed();
}

}  // namespace training
