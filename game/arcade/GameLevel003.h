#pragma once
// The fourth arcade level, for a system of three bodies. A star system of level 3 waits 20 units out, three other
// systems are kept around (now also pairs of stars and systems two levels above the player's best body), and the
// player gets the pull button. The guidance tells, once, that destroying a system's centre destroys the whole
// system while destroying its planets one by one pays more; later visits get a short reminder.
#include "game/arcade/GameLevel.h"
#include "game/arcade/LevelScript.h"

namespace game {

class GameLevel003 : public GameLevel {
public:
  static constexpr const char* kName = "GameLevel003";
  static constexpr int kNumberOfSolar = 3;

  float solarMinDistance() const override { return 12.0f; }
  engine::Routine StartupSequence() override;
  // A level from int [0, 10) (LevelForDraw), then a shape from int [0, 8) (BuildEnemySolar).
  void CreateEnemySolar(SolarSystem* emptySolar) override;

  engine::Routine CustomLoop();
  // The fixed system: InitialSolar(3), filled, 20 units from the world origin.
  void CreateRealSolar();

  // Draw 0..9: 0 level 2, 1 a weaker level 1, 2 two above the player's level M and stronger, 3-9 a level from
  // int [1, M).
  static LevelScript::EnemyLevel LevelForDraw(int draw, int maxLevel);
  // Shape draw 0..7: 0 a lone star, 1 a lone planet, 2 two stars with one planet orbit, 3 a star with one planet
  // orbit, 4 with three, 5-7 with two.
  void BuildEnemySolar(int draw, const LevelScript::EnemyLevel& at, SolarSystem* emptySolar);
};

} // namespace game
