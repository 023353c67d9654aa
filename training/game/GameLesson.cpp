// Where the guided lessons join the match. Until they arrive a lesson match plays as a plain
// Classic match on its lower drill square, and every tap goes on to the match's own rules.
#include "training/game/Game.h"
#include "training/game/Player.h"

namespace training {

bool Game::tutorialClick(engine::Point) {
    return true;
}

void Game::playerArrived(Player&) {}

void Game::pauseTutorial() {}

void Game::setUpLesson() {
    const int corners[3] = {1, 2, 4};
    for (int i = 0; i < numOutPlayers && i < 3; ++i) outPlayers[i]->gotoCorner(corners[i], true);
    setBallInPlayer(outPlayers[userIndex + 1]);
}

void Game::lessonMove(engine::Point) {}

void Game::removeLessonItems() {}

}  // namespace training
