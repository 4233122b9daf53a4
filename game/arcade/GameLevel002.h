#pragma once
// The third arcade level, for a system of two bodies. Two fixed systems wait near the start (a strong lone star 15
// units out and a small star system 25 units out) and three other systems are kept around, from lone stars and
// planets to stars with up to three planet orbits. The guidance explains earning GP near other systems and what
// happens when stars meet, once; later visits get a short reminder.
#include "game/arcade/GameLevel.h"
#include "game/arcade/LevelScript.h"

namespace game {

class GameLevel002 : public GameLevel {
public:
  static constexpr const char* kName = "GameLevel002";
  static constexpr int kNumberOfSolar = 3;

  float solarMinDistance() const override { return 9.0f; }
  engine::Routine StartupSequence() override;
  // A level from int [0, 6) (LevelForDraw), then a shape from int [0, 7) (BuildEnemySolar).
  void CreateEnemySolar(SolarSystem* emptySolar) override;

  engine::Routine CustomLoop();
  // The fixed systems, both filled: SoloSolar(3, 1, [1.1, 1.5]) 15 units and InitialSolar(2) 25 units from the
  // world origin.
  void CreateRealSolar();

  // Draw 0..5: 0-1 a weaker level 1, 2 the player's level M, 3-5 a level from int [1, M) a little stronger.
  static LevelScript::EnemyLevel LevelForDraw(int draw, int maxLevel);
  // Shape draw 0..6: 0 a lone star, 1-2 a lone planet, 3 a star with one planet orbit, 4 with three, 5-6 a larger
  // star with two.
  void BuildEnemySolar(int draw, const LevelScript::EnemyLevel& at, SolarSystem* emptySolar);
};

} // namespace game
