// Where the guided lessons join the match: each hook hands over to the lesson
// (training/game/Tutorial.h) while the match runs as one, and does nothing in a plain match.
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
    tutorial = std::make_shared<Tutorial>(*this);
    tutorial->setUp();
}

void Game::lessonMove(engine::Point p) {
    if (tutorial) tutorial->lessonMove(p);
}

void Game::endTutorial() {
    if (tutorial) tutorial->endTutorial();
}

nlohmann::json Game::tutorialState() const {
    return tutorial && hasTutorial ? tutorial->dumpState() : nlohmann::json(nullptr);
}

}  // namespace training
