// The goals in the editor as the player meets them: the main menu's Goals button opens the panel, its pages and the
// stats page answer buttons and keys, Escape steps back, the watch reads the starter system, a goal won shows its
// toast without taking taps, and Clear All Data removes the record.
#include "engine/input/KeyCode.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Prefs.h"
#include "game/core/GameDefine.h"
#include "game/goals/GoalToast.h"
#include "game/goals/GoalTracker.h"
#include "game/goals/GoalsMenu.h"
#include "game/scenes/MainOptionMenu.h"
#include "game/scenes/MainUIControl.h"
#include "game/support/SceneFixture.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"

#include <gtest/gtest.h>

namespace {
using namespace game;

class GoalsSceneTest : public game::testing::SceneFixture {
protected:
  GoalsSceneTest() : SceneFixture("goals") {}
};

TEST_F(GoalsSceneTest, ThePanelOpensFromTheMainMenuTurnsPagesShowsStatsAndEscapeStepsBack) {
  MainUIControl* control = OpenMainScene();
  ASSERT_NE(control, nullptr);
  driver.Frames(70); // the watch's first look at the system
  // The starter system: one forming body on one orbit.
  const GoalSystemShape& seen = GoalTracker::share().record().system;
  EXPECT_EQ(seen.bodies[PlanetTypeIndex::forming], 1);
  EXPECT_EQ(seen.orbits, 1);
  EXPECT_EQ(seen.largestKind, static_cast<int>(PlanetType::formingPlanet));

  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Left/GoalsButton"));
  ASSERT_TRUE(control->goalsMenu && control->goalsMenu->activeSelf());
  auto* menu = control->goalsMenu->GetComponent<GoalsMenu>();
  EXPECT_EQ(menu->page(), 0);
  EXPECT_EQ(menu->pageLabel->text(), "1 / 8");
  EXPECT_FALSE(menu->prevButton->activeSelf()) << "no page before the first";
  ASSERT_TRUE(driver.Tap("UI Root/GoalsMenu/NextButton"));
  EXPECT_EQ(menu->page(), 1);
  driver.Key(engine::KeyCode::RightArrow);
  driver.Key(engine::KeyCode::PageUp);
  EXPECT_EQ(menu->page(), 1);
  driver.Key(engine::KeyCode::LeftArrow);
  EXPECT_EQ(menu->page(), 0);
  // The stats page, and Escape back to the list, then to the main menu.
  driver.Key(engine::KeyCode::S);
  ASSERT_TRUE(menu->showingStats());
  EXPECT_TRUE(menu->statsGroup->activeSelf());
  EXPECT_FALSE(menu->listGroup->activeSelf());
  EXPECT_EQ(menu->statLines[4]->text(), "Forming Planet: 1");
  driver.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(menu->showingStats());
  EXPECT_TRUE(control->goalsMenu->activeSelf());
  driver.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(control->goalsMenu->activeSelf());
  EXPECT_TRUE(control->mainMenu->activeSelf());
  // The Back button leads home too.
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Left/GoalsButton"));
  ASSERT_TRUE(driver.Tap("UI Root/GoalsMenu/BackButton"));
  EXPECT_TRUE(control->mainMenu->activeSelf());
}

TEST_F(GoalsSceneTest, AGoalWonShowsItsToastWhichTakesNoTapAndFades) {
  MainUIControl* control = OpenMainScene();
  ASSERT_NE(control, nullptr);
  auto* toast = engine.activeScene().FindObjectOfType<GoalToast>();
  ASSERT_NE(toast, nullptr);
  GoalTracker::Count(GoalCounter::photos);
  driver.Frames(2);
  ASSERT_NE(toast->showing(), nullptr);
  EXPECT_STREQ(toast->showing()->id, "first-photo");
  EXPECT_EQ(toast->name->text(), "Snapshot");
  // The UI camera finds what a tap hits by its colliders: the plate has none, so a tap goes through it.
  EXPECT_EQ(toast->object().GetComponentInChildren<engine::Collider>(true), nullptr);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Left/GoalsButton"));
  EXPECT_TRUE(control->goalsMenu->activeSelf());
  driver.Frames(static_cast<int>((GoalToast::kShowSeconds + 2 * GoalToast::kFadeSeconds) * 60.0f) + 5);
  EXPECT_EQ(toast->showing(), nullptr);
  EXPECT_FALSE(toast->panel->object().activeSelf());
}

TEST_F(GoalsSceneTest, ClearAllDataRemovesTheRecordAndTheGoalsStartAgain) {
  MainUIControl* control = OpenMainScene();
  ASSERT_NE(control, nullptr);
  GoalTracker::Count(GoalCounter::photos);
  GoalTracker::Count(GoalCounter::asteroids, 7);
  ASSERT_TRUE(engine::Prefs::HasKey(GoalTracker::kRecordKey));
  MainOptionMenu::ClearAllData();
  EXPECT_FALSE(engine::Prefs::HasKey(GoalTracker::kRecordKey));
  EXPECT_FALSE(engine::Prefs::HasKey(GoalTracker::kCheckKey));
  driver.Frames(3);
  engine::Prefs::Save();
  engine::Prefs::Reload();
  EXPECT_FALSE(engine::Prefs::HasKey(GoalTracker::kRecordKey)) << "nothing written back from memory";
  const GoalRecord& fresh = GoalTracker::share().record();
  EXPECT_TRUE(fresh.won.empty());
  EXPECT_EQ(fresh[GoalCounter::asteroids], 0);
}

} // namespace
