#pragma once
// The second arcade level, for a system of one body past its forming start. The player starts in a wide asteroid
// field with a small star system 20 units out, and three other systems are kept around: weaker lone stars and
// planets, systems at the player's own level and a little stronger ones. The guidance comes in three stages over
// the visits: how absorbing and hitting work (first visit), that the game is saved only by going back to the main
// screen (second visit), and then a short reminder.
#include "game/arcade/GameLevel.h"
#include "game/arcade/LevelScript.h"

namespace game {

class GameLevel001 : public GameLevel {
public:
  static constexpr const char* kName = "GameLevel001";
  // Systems kept around the player (placeholders and filled ones).
  static constexpr int kNumberOfSolar = 3;

  float solarMinDistance() const override { return 7.0f; }
  engine::Routine StartupSequence() override;
  // A level from int [0, 5) (LevelForDraw), then a shape from int [0, 5) (BuildEnemySolar).
  void CreateEnemySolar(SolarSystem* emptySolar) override;

  // Keeps feeding asteroid fields while fewer than 200 are in play.
  engine::Routine CustomLoop();
  // The fixed system: InitialSolar(2), filled, 20 units from the world origin.
  void CreateRealSolar();

  // The level and shift of draw 0..4 with M the player's MaxLevel: 0-1 a weaker level 1, 2 the player's level,
  // 3-4 a level from int [1, M) a little stronger (M of 1 or less gives level 1).
  static LevelScript::EnemyLevel LevelForDraw(int draw, int maxLevel);
  // The system of shape draw 0..4 at that level: 0 a lone star, 1-2 a lone planet, 3-4 a star with one planet orbit.
  void BuildEnemySolar(int draw, const LevelScript::EnemyLevel& at, SolarSystem* emptySolar);
};

} // namespace game
