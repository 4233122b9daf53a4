#pragma once
// The first arcade level, played while the player's system is still its starting forming body. The body starts in a
// field of asteroids with one small planet system and one forming system near by, and two more simple star systems
// are kept around it; new asteroid fields keep coming while fewer than 200 asteroids are in play. The guidance says
// to hit asteroids and avoid planets, and once the body has gathered its forming mass the player is told to go
// home and transform it (once per visit).
#include "game/arcade/GameLevel.h"
#include "game/arcade/LevelScript.h"
#include "game/core/GameDefine.h"

#include <memory>

namespace game {

class GameLevel000 : public GameLevel {
public:
  static constexpr const char* kName = "GameLevel000";
  // Systems kept around the player (placeholders and filled ones).
  static constexpr int kNumberOfSolar = 2;
  // A new asteroid field comes while fewer asteroids than this are in play.
  static constexpr int kAsteroidFloor = LevelScript::kAsteroidFloor;

  bool isShowCompletedMessage = false;
  int targetMass = 0;
  // The record of the player's main body (the starting forming body).
  std::shared_ptr<GameDefine::FormingPlanetDetail> planetDetail;

  float solarMinDistance() const override { return 5.0f; }
  engine::Routine StartupSequence() override;
  // Draw a from int [0, 5): a lone star of size [0.8, 1.2] on one orbit when a is not 0, else a star of size [1, 2]
  // with one planet orbit; both of level 1.
  void CreateEnemySolar(SolarSystem* emptySolar) override;

  // Keeps feeding asteroid fields and tells the player once the body has its forming mass.
  engine::Routine CustomLoop();
  // The small planet system (filled, 20 units out) and the forming system (special, 10 units out).
  void CreateRealSolar();
  void CreateSpecialSolar();
};

} // namespace game
