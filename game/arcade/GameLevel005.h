#pragma once
// The last arcade level, "the real world": for systems of five bodies or more, two centre stars, or a main body
// past the star levels. A special system of at least level 8 (a monster system, a pair of black holes, a star with
// a neutron star or a black hole, a big star system, a forming pair, or a large random system) waits 30 to 39 units
// out, three or four other systems are kept around at levels from 1 up to 20 above the player's best body, and the
// player has both charge buttons. The guidance welcomes the player once; later visits get "Keep going".
#include "game/arcade/GameLevel.h"
#include "game/arcade/LevelScript.h"

namespace game {

class GameLevel005 : public GameLevel {
public:
  static constexpr const char* kName = "GameLevel005";
  // The special system is built at the player's MaxLevel, but never below this.
  static constexpr int kSpecialMinLevel = 8;

  // The systems kept around the player, drawn from int [3, 5) at start-up.
  int numberOfSolar = 0;

  float solarMinDistance() const override { return 7.0f; }
  engine::Routine StartupSequence() override;
  // A level from int [0, 10) (LevelForDraw), then a shape from int [0, 15) (BuildEnemySolar).
  void CreateEnemySolar(SolarSystem* emptySolar) override;

  engine::Routine CustomLoop();
  // The special system of draw int [0, 40) (SpecialSolar), placed at a radius from int [30, 40) around the world
  // origin.
  void CreateSpecialSolar();
  // The special system of draw 0..39 at L = MaxLevel raised to 8: 1-5 MonsterSolar1-5, 6 TwiceBlackHole, 7
  // TwiceSolarNeutron, 8 TwiceSolarBlackHole, 9 BigSolar, 10 FormingSolor, else a max-level MultiSolar or
  // SimpleSolar (one more draw, int [0, 2): 1 MultiSolar). Not yet placed.
  SolarSystem* SpecialSolar(int draw);
  // r from int [0, 20): 0 a black hole with int [1, 4) orbits, 1 a neutron star with int [1, 5) orbits, both at
  // level and levelShift; 2 TwiceBlackHole, 3 TwiceSolarNeutron, 4 TwiceSolarBlackHole, 5-19 a max-level
  // MultiSolar or SimpleSolar (int [0, 2): 1 MultiSolar), all of max level `level`.
  void RandomEnemySolar(int level, int levelShift, SolarSystem* emptySolar);

  // Draw 0..9 with M the player's MaxLevel: 0 level 1, 1 level 5 stronger, 2 level 15 stronger, 3 a level from
  // int [5, 20) stronger, 4 M weaker, 5 M, 6 M + 20 stronger, 7-9 a level from int [1, M) then int [0, 2) for
  // the shift (1 weaker, 0 none).
  static LevelScript::EnemyLevel LevelForDraw(int draw, int maxLevel);
  // Shape draw 0..14: 0 a lone star, 1 a lone planet, 2 two stars with one planet orbit, 3 three stars with 1-3,
  // 4-6 a star with one, two or three, 7 a max-level SimpleSolar of M, 8 a max-level MultiSolar of M, 9
  // RandomEnemySolar, 10-14 one more draw c from int [0, 5): 0 SimpleSolar of M, 1 MultiSolar of M, 2-4 a star of
  // [1, 3] with 1-3 planet orbits.
  void BuildEnemySolar(int draw, const LevelScript::EnemyLevel& at, SolarSystem* emptySolar);
};

} // namespace game
