#pragma once
// An arcade level played from its row of LevelDefinitions: the one script every level runs. At the start it makes
// the starting asteroid field, builds and places the fixed systems, keeps its number of systems around the player,
// shows the charge buttons, and shows the first guidance stage not yet seen; then it keeps feeding asteroid fields
// (and, on the first level, tells the player once when the forming body has its forming mass). A placeholder is
// filled by a level drawn from the level table and a recipe drawn from the recipe table.
//
// The level's object carries the definition's name ("GameLevel000" to "GameLevel005"). Its routines run on this
// behaviour for the rest of the scene, as GameLevel's do.
#include "game/arcade/GameLevel.h"
#include "game/arcade/LevelDefinitions.h"
#include "game/arcade/LevelScript.h"
#include "game/core/GameDefine.h"

#include <memory>
#include <span>

namespace game {

class ArcadeLevel : public GameLevel {
public:
  // A new scene object named after the definition, carrying its level.
  static ArcadeLevel* Create(const LevelDefinition& definition);

  const LevelDefinition* definition = &LevelDefinitions::Get(0);
  // The systems kept around the player, drawn (or fixed) at start-up.
  int numberOfSolar = 0;
  // The forming-mass watch of a level with formedMessages.
  bool isShowCompletedMessage = false;
  int targetMass = 0;
  std::shared_ptr<GameDefine::FormingPlanetDetail> planetDetail; // the player's starting forming body

  float solarMinDistance() const override { return definition->solarMinDistance; }
  engine::Routine StartupSequence() override;
  // A level from the level table, then a recipe from the recipe table.
  void CreateEnemySolar(SolarSystem* emptySolar) override;

  // After 0.5 s: a field (LevelScript::FeedField), a wait to the end of the frame, the forming-mass watch, 1 s;
  // again and again.
  engine::Routine CustomLoop();

  // The level and shift of level-table row `draw` (a draw value, not a row index) with M = maxLevel; a row that
  // draws (a level below M, a shift) draws here.
  static LevelScript::EnemyLevel LevelForDraw(std::span<const LevelRow> rows, int draw, int maxLevel);
  // Builds recipe-table row `draw` (a draw value) at `at` into solar (a new system when null) and returns the
  // system; nullptr without the recipes in the scene.
  SolarSystem* BuildSolar(std::span<const SystemRow> rows, int draw, const LevelScript::EnemyLevel& at,
                          SolarSystem* solar);
  // The same with the draw made when the table has more than one row.
  SolarSystem* BuildSolar(std::span<const SystemRow> rows, const LevelScript::EnemyLevel& at, SolarSystem* solar);
  // Builds a fixed system (a new one) at its own level, with recipe-table row `draw` (a draw value); not yet placed.
  SolarSystem* BuildFixedSolar(const FixedSystem& fixed, int draw);
  // The placeholder's recipe of shape `draw` from this level's recipe table.
  void BuildEnemySolar(int draw, const LevelScript::EnemyLevel& at, SolarSystem* emptySolar) {
    BuildSolar(definition->shapes, draw, at, emptySolar);
  }

private:
  SolarSystem* Build(const SystemRow& row, const LevelScript::EnemyLevel& at, SolarSystem* solar);
  void PlaceFixedSystem(const FixedSystem& fixed);
  engine::Routine ShowMessages(std::span<const GuidanceMessage> messages);
};

} // namespace game
