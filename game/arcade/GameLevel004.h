#pragma once
// The fifth arcade level, for a system of four bodies. A big star system of level 8 waits 40 units out and stays
// whatever the distance, three other systems are kept around (up to three stars, now and then a black hole or a
// neutron star), and the player gets both the pull and the push button. The guidance says, once, that a grown
// system can visit more kinds of systems; later visits get a short reminder.
#include "game/arcade/GameLevel.h"
#include "game/arcade/LevelScript.h"

namespace game {

class GameLevel004 : public GameLevel {
public:
  static constexpr const char* kName = "GameLevel004";
  static constexpr int kNumberOfSolar = 3;

  float solarMinDistance() const override { return 15.0f; }
  engine::Routine StartupSequence() override;
  // A level from int [0, 10) (LevelForDraw), then a shape from int [0, 15) (BuildEnemySolar).
  void CreateEnemySolar(SolarSystem* emptySolar) override;

  engine::Routine CustomLoop();
  // The fixed system: BigSolar(8), special, 40 units from the world origin.
  void CreateSpecialSolar();
  // r from int [0, 10): 0 a black hole with int [1, 3) orbits, 1 a neutron star with int [1, 4) orbits, 2-9 a
  // large lone star of size [2, 3]; all at level and levelShift.
  void RandomEnemySolar(int level, int levelShift, SolarSystem* emptySolar);

  // Draw 0..9: 0 level 3, 1 level 2, 2 level 1, 3 a weaker level 1, 4 two above the player's level M and
  // stronger, 5-9 a level from int [1, M).
  static LevelScript::EnemyLevel LevelForDraw(int draw, int maxLevel);
  // Shape draw 0..14: 0 a lone star, 1 a lone planet, 2 two stars with one planet orbit, 3 three stars with 1-3
  // planet orbits, 4 a star with one planet orbit, 5 with three, 6 RandomEnemySolar, 7-14 a star with two.
  void BuildEnemySolar(int draw, const LevelScript::EnemyLevel& at, SolarSystem* emptySolar);
};

} // namespace game
