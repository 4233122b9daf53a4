/*
 * Turns the level tables into systems in play. A level row yields a level and shift through
 * LevelForDraw, a recipe row yields one RandomSolar call through Build, and BuildSolar joins the
 * two. CreateEnemySolar fills the system it is given, while PlaceFixedSystem has a new one built
 * and then places it. StartupSequence sets the forming-mass watch before it starts CustomLoop,
 * which only reads it. Without randomSolar no system is built.
 */
#include "game/arcade/ArcadeLevel.h"

#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/PlayerControl.h"
#include "game/generation/RandomSolar.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <algorithm>

namespace game {

namespace {

// Whether a level row reads the player's strongest body. MaxLevel is taken only where a row needs it: it is kept
// once computed, so taking it earlier than the level's rules do would fix it before the player has grown.
bool ReadsBest(const LevelRow& row) { return row.rule != LevelPick::fixed && row.rule != LevelPick::between; }
// One row that needs the strongest body is enough, since the callers ask before the drawn row is
// looked up.
bool ReadsBest(std::span<const LevelRow> rows) {
  return std::any_of(rows.begin(), rows.end(), [](const LevelRow& r) { return ReadsBest(r); });
}

} // namespace

// The definition is kept by address, so it must outlive the level; until the assignment the level
// holds the default row 0.
ArcadeLevel* ArcadeLevel::Create(const LevelDefinition& definition) {
  auto* level = engine::CreateObject(definition.name)->AddComponent<ArcadeLevel>();
  level->definition = &definition;
  return level;
}

engine::Routine ArcadeLevel::StartupSequence() {
  const LevelDefinition& def = *definition;
  LevelScript::StartingField(*this, def.startingField);
  for (const FixedSystem& fixed : def.fixedSystems) PlaceFixedSystem(fixed);
  numberOfSolar = Draw(def.numberOfSolar);
  KeepNumberOfSolar(numberOfSolar);
  if (def.pullButton || def.pushButton)
    if (PlayerControl* player = control ? control->player.get() : nullptr)
      player->ShowButton(def.pullButton, def.pushButton);

  for (const GuidanceStage& stage : def.guidance) {
    // A stage without a key is never skipped, so it plays at each start that reaches it and the
    // stages after it stay hidden.
    if (stage.key && LevelScript::WasShown(stage.key)) continue;
    // A stage is remembered only once its last message shows: leaving during it shows it again next time.
    for (const GuidanceMessage& m : stage.messages) {
      // Only a message with a wait holds the routine; one without is shown and the next follows at
      // once.
      if (m.wait > 0.0f)
        co_await ShowMessage(m.text, m.wait);
      else
        ShowMessage(m.text);
    }
    if (stage.key) LevelScript::MarkShown(stage.key);
    // One stage per start: with the first already seen, the second plays now and a third is left
    // for a later start.
    break;
  }

  if (!def.formedMessages.empty()) {
    // The watch is for a system still on its starting forming body.
    if (PlanetSystem* main = mySolar ? mySolar->mainPlanet() : nullptr)
      planetDetail = std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(main->GetDetail());
    // planetDetail stays null when there is no system, no main body or a body of another kind, and
    // CustomLoop then skips the watch.
    targetMass = planetDetail ? planetDetail->formingMass : 0;
  }
  co_await engine::Seconds{0.05f};
  StartRoutine(CustomLoop());
}

engine::Routine ArcadeLevel::CustomLoop() {
  const LevelDefinition& def = *definition;
  co_await engine::Seconds{0.5f};
  for (;;) {
    LevelScript::FeedField(*this, def.field);
    co_await engine::EndOfFrame{};
    // The detail is shared, so its mass can still be read here after the body itself lets go of
    // it. The flag goes up before the messages, which makes the watch fire once. Messages with a
    // wait also hold back the next asteroid field, as both run in this loop.
    if (planetDetail && !isShowCompletedMessage && planetDetail->parameter->mass >= targetMass) {
      isShowCompletedMessage = true;
      for (const GuidanceMessage& m : def.formedMessages) {
        if (m.wait > 0.0f)
          co_await ShowMessage(m.text, m.wait);
        else
          ShowMessage(m.text);
      }
    }
    co_await engine::Seconds{1.0f};
  }
}

SolarSystem* ArcadeLevel::BuildFixedSolar(const FixedSystem& fixed, int draw) {
  const int best = ReadsBest(fixed.level) ? MaxLevel() : 0;
  // The fixed system's single level row is passed as a one-row table with draw 0; the caller's
  // draw picks the recipe only. The null asks for a new system.
  return BuildSolar(fixed.recipe, draw, LevelForDraw(std::span(&fixed.level, 1), 0, best), nullptr);
}

void ArcadeLevel::PlaceFixedSystem(const FixedSystem& fixed) {
  if (!randomSolar) return;
  // A table with a single row spends no random number, here and in the other draws.
  const int draw = fixed.recipe.size() > 1 ? engine::Random::Range(0, TotalDraws(fixed.recipe)) : 0;
  customSolar = BuildFixedSolar(fixed, draw);
  const float radius = static_cast<float>(Draw(fixed.radius));
  if (fixed.special)
    AddSpecialSolar(customSolar.get(), RandomPosition(radius));
  else
    AddRealSolar(customSolar.get(), RandomPosition(radius));
}

void ArcadeLevel::CreateEnemySolar(SolarSystem* emptySolar) {
  if (!randomSolar || !emptySolar) return;
  const LevelDefinition& def = *definition;
  const int draw = def.levels.size() > 1 ? engine::Random::Range(0, TotalDraws(def.levels)) : 0;
  const int best = ReadsBest(def.levels) ? MaxLevel() : 0;
  BuildSolar(def.shapes, LevelForDraw(def.levels, draw, best), emptySolar);
}

// With maxLevel 5 and row.level 2, aboveBest gives 7, atLeastBest gives 5 and belowBest draws from
// 2 up towards 5. The fixed and between rules ignore maxLevel, which is why callers may pass 0 for
// them. An empty table gives a default EnemyLevel.
LevelScript::EnemyLevel ArcadeLevel::LevelForDraw(std::span<const LevelRow> rows, int draw, int maxLevel) {
  if (rows.empty()) return {};
  const LevelRow& row = RowForDraw(rows, draw);
  LevelScript::EnemyLevel at{row.level, row.shift};
  switch (row.rule) {
  case LevelPick::fixed:
    break;
  case LevelPick::aboveBest:
    at.level = maxLevel + row.level;
    break;
  case LevelPick::belowBest:
    at.level = engine::Random::Range(row.level, maxLevel);
    break;
  case LevelPick::between:
    at.level = engine::Random::Range(row.range.min, row.range.max);
    break;
  case LevelPick::atLeastBest:
    at.level = std::max(maxLevel, row.level);
    break;
  }
  // A drawn shift replaces the row's own shift with either 0 or -1.
  if (row.drawnShift) at.levelShift = engine::Random::Range(0, 2) == 1 ? -1 : 0;
  return at;
}

SolarSystem* ArcadeLevel::BuildSolar(std::span<const SystemRow> rows, const LevelScript::EnemyLevel& at,
                                     SolarSystem* solar) {
  const int draw = rows.size() > 1 ? engine::Random::Range(0, TotalDraws(rows)) : 0;
  return BuildSolar(rows, draw, at, solar);
}

SolarSystem* ArcadeLevel::BuildSolar(std::span<const SystemRow> rows, int draw, const LevelScript::EnemyLevel& at,
                                     SolarSystem* solar) {
  // The empty table is turned away before RowForDraw looks for a row in it.
  if (!randomSolar || rows.empty()) return nullptr;
  return Build(RowForDraw(rows, draw), at, solar);
}

SolarSystem* ArcadeLevel::Build(const SystemRow& row, const LevelScript::EnemyLevel& at, SolarSystem* solar) {
  RandomSolar& recipes = *randomSolar;
  const auto [drawnLevel, shift] = at;
  // A row set to the best level drops the drawn level but keeps the shift. MaxLevel is asked for
  // only in that case, for the reason given at ReadsBest.
  const int level = row.level == LevelFrom::best ? MaxLevel() : drawnLevel;
  switch (row.recipe) {
  case Recipe::soloPlanet:
    return recipes.SoloPlanet(level, shift, Draw(row.size), solar);
  case Recipe::soloSolar:
    return recipes.SoloSolar(level, shift, Draw(row.size), solar);
  case Recipe::simpleSolar: {
    // Size and orbits go into locals because C++ leaves the order of evaluating arguments open;
    // this way size is always drawn first.
    const float size = Draw(row.size);
    const int orbits = Draw(row.orbits);
    return recipes.SimpleSolar(level, shift, size, orbits, solar);
  }
  case Recipe::multiSolar: {
    const float size = Draw(row.size);
    const int orbits = Draw(row.orbits);
    return recipes.MultiSolar(level, shift, size, orbits, row.stars, solar);
  }
  case Recipe::blackHoleSystem:
    return recipes.BlackHoleSystem(level, shift, Draw(row.orbits), solar);
  case Recipe::neutronSystem:
    return recipes.NeutronSystem(level, shift, Draw(row.orbits), solar);
  case Recipe::initialSolar:
    // From here to the table case the recipes take no shift, and formingSolor takes no level
    // either.
    return recipes.InitialSolar(level, solar);
  case Recipe::bigSolar:
    return recipes.BigSolar(level, solar);
  case Recipe::formingSolor:
    return recipes.FormingSolor(solar);
  case Recipe::maxSimpleSolar:
    return recipes.SimpleSolar(level, solar);
  case Recipe::maxMultiSolar:
    return recipes.MultiSolar(level, solar);
  case Recipe::twiceBlackHole:
    return recipes.TwiceBlackHole(level, solar);
  case Recipe::twiceSolarNeutron:
    return recipes.TwiceSolarNeutron(level, solar);
  case Recipe::twiceSolarBlackHole:
    return recipes.TwiceSolarBlackHole(level, solar);
  case Recipe::monsterSolar1:
    return recipes.MonsterSolar1(level, solar);
  case Recipe::monsterSolar2:
    return recipes.MonsterSolar2(level, solar);
  case Recipe::monsterSolar3:
    return recipes.MonsterSolar3(level, solar);
  case Recipe::monsterSolar4:
    return recipes.MonsterSolar4(level, solar);
  case Recipe::monsterSolar5:
    return recipes.MonsterSolar5(level, solar);
  case Recipe::table:
    if (row.then.empty()) {
      engine::Log::Error("arcade: a recipe row draws from an empty table; no system");
      return nullptr;
    }
    // The nested table makes its own draw but inherits the level settled here: if this row took
    // the best level, nested rows receive that as their drawn level. The recursion ends at the
    // first row whose recipe is not a table.
    return BuildSolar(row.then, LevelScript::EnemyLevel{level, shift}, solar);
  }
  return nullptr;
}

} // namespace game
