// The levels' table as data: every draw range a level's rules name (a placeholder's level from int [0, 10), its
// recipe from int [0, 15), the last level's special system from int [0, 40) ...) is the total of its table's rows,
// a row of one table is found by its draw value, and the guidance stages are well formed: their keys are the
// preferences the game knows, each once, and a stage ends on a message that does not wait.
#include "game/arcade/LevelDefinitions.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

namespace {
using namespace game;

// Every row of a recipe table and of the tables it draws from takes at least one draw value; a row that draws again
// has a table to draw from.
void ExpectWellFormed(std::span<const SystemRow> rows, const std::string& where) {
  ASSERT_FALSE(rows.empty()) << where;
  for (const SystemRow& row : rows) {
    EXPECT_GE(row.draws, 1) << where;
    if (row.recipe == Recipe::table) ExpectWellFormed(row.then, where + " / then");
  }
}

TEST(LevelDefinitionsTest, EachTableDrawsFromTheRangeItsLevelNames) {
  struct Case {
    int level;
    int levelDraws; // 0: one level for every placeholder, no draw
    int shapeDraws;
  };
  const Case cases[] = {{0, 0, 5}, {1, 5, 5}, {2, 6, 7}, {3, 10, 8}, {4, 10, 15}, {5, 10, 15}};
  for (const Case& c : cases) {
    const LevelDefinition& def = LevelDefinitions::Get(c.level);
    SCOPED_TRACE(def.name);
    if (c.levelDraws == 0) {
      EXPECT_EQ(def.levels.size(), 1u);
    } else {
      EXPECT_EQ(TotalDraws(def.levels), c.levelDraws);
    }
    EXPECT_EQ(TotalDraws(def.shapes), c.shapeDraws);
    ExpectWellFormed(def.shapes, def.name);
    for (const FixedSystem& fixed : def.fixedSystems) ExpectWellFormed(fixed.recipe, std::string(def.name) + " fixed");
  }
  // The rare systems of levels 4 and 5, the half-and-half max-level pair and the special system.
  EXPECT_EQ(TotalDraws(std::span<const SystemRow>(LevelDefinitions::kRare4)), 10);
  EXPECT_EQ(TotalDraws(std::span<const SystemRow>(LevelDefinitions::kRare5)), 20);
  EXPECT_EQ(TotalDraws(std::span<const SystemRow>(LevelDefinitions::kLate5)), 5);
  EXPECT_EQ(TotalDraws(std::span<const SystemRow>(LevelDefinitions::kMaxSimpleOrMulti)), 2);
  EXPECT_EQ(TotalDraws(LevelDefinitions::Get(5).fixedSystems[0].recipe), 40);
}

TEST(LevelDefinitionsTest, ARowIsFoundByItsDrawValue) {
  static constexpr LevelRow rows[] = {{.draws = 2, .level = 1}, {.draws = 1, .level = 2}, {.draws = 3, .level = 3}};
  constexpr std::span<const LevelRow> table(rows);
  static_assert(TotalDraws(table) == 6);
  const int expected[] = {1, 1, 2, 3, 3, 3};
  for (int v = 0; v < 6; ++v) EXPECT_EQ(RowForDraw(table, v).level, expected[v]) << "draw " << v;
  EXPECT_EQ(RowForDraw(table, 9).level, 3) << "past the table: the last row";
}

TEST(LevelDefinitionsTest, LevelsAreNamedInOrderAndTheLastOneTakesEveryOtherNumber) {
  const char* names[] = {"GameLevel000", "GameLevel001", "GameLevel002",
                         "GameLevel003", "GameLevel004", "GameLevel005"};
  for (int n = 0; n < 6; ++n) EXPECT_STREQ(LevelDefinitions::Get(n).name, names[n]);
  EXPECT_EQ(&LevelDefinitions::Get(-1), &LevelDefinitions::Get(5));
  EXPECT_EQ(&LevelDefinitions::Get(9), &LevelDefinitions::Get(5));
}

TEST(LevelDefinitionsTest, GuidanceStagesEndWithoutAWaitAndRememberTheirOwnKeys) {
  const std::set<std::string> known = {"ShowInitialGameMessage1", "ShowInitialGameMessage1a",
                                       "ShowInitialGameMessage2", "ShowInitialGameMessage3",
                                       "ShowInitialGameMessage4", "ShowInitialGameMessage5"};
  std::set<std::string> used;
  for (const LevelDefinition& def : LevelDefinitions::kLevels) {
    SCOPED_TRACE(def.name);
    ASSERT_FALSE(def.guidance.empty());
    // Only the last stage may do without a key: a stage after it would never be reached.
    for (size_t i = 0; i + 1 < def.guidance.size(); ++i) EXPECT_NE(def.guidance[i].key, nullptr) << "stage " << i;
    for (const GuidanceStage& stage : def.guidance) {
      if (stage.key) {
        EXPECT_TRUE(known.count(stage.key)) << stage.key;
        EXPECT_TRUE(used.insert(stage.key).second) << stage.key << " used twice";
      }
      ASSERT_FALSE(stage.messages.empty());
      for (size_t i = 0; i + 1 < stage.messages.size(); ++i) EXPECT_GT(stage.messages[i].wait, 0.0f);
      EXPECT_EQ(stage.messages.back().wait, 0.0f) << "the last message stays while the level plays on";
    }
  }
  EXPECT_EQ(used, known);
}

} // namespace
