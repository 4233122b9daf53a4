// The goals: every achievement against the event of the game that wins it, the table's words in the three
// languages, the record kept through a restart and a kill, a damaged record set aside without touching anything else,
// and the panel's order (the three nearest first).
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/core/GPLedger.h"
#include "game/core/GameState.h"
#include "game/goals/GoalIcons.h"
#include "game/goals/GoalTracker.h"
#include "game/goals/GoalsMenu.h"
#include "game/services/ServicesTestEnvironment.h"
#include "uikit/Localization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {
using engine::Prefs;
using game::GameState;
using game::GPLedger;
using game::GPReason;
using game::GPStore;
using game::GoalCounter;
using game::GoalRecord;
using game::GoalSystemShape;
using game::GoalTracker;
using game::PlanetTypeIndex;
using GoalTrackerTest = game::testing::ServicesTest;

// A system with n of one kind of body (and one orbit per body).
GoalSystemShape With(size_t kind, int n) {
  GoalSystemShape s;
  s.bodies[kind] = n;
  s.orbits = 1;
  return s;
}

// What the game does that wins each goal, through the call the game makes at that moment.
struct WinCase {
  const char* id;
  std::function<void(GoalTracker&)> before; // one step short: must not win
  std::function<void(GoalTracker&)> win;
};

std::vector<WinCase> Cases() {
  using C = GoalCounter;
  const auto count = [](C c, std::int64_t n) { return [c, n](GoalTracker&) { GoalTracker::Count(c, n); }; };
  const auto see = [](GoalSystemShape s) { return [s](GoalTracker& t) { t.SeeSystem(s); }; };
  const auto level = [](int n) {
    GoalSystemShape s = With(PlanetTypeIndex::rock, 1);
    s.highestLevel = n;
    return s;
  };
  const auto orbits = [](int n) {
    GoalSystemShape s;
    s.orbits = n;
    return s;
  };
  const auto centre = [](int n) {
    GoalSystemShape s = With(PlanetTypeIndex::star, n);
    s.centreStars = n;
    return s;
  };
  const auto ringed = [](int n) {
    GoalSystemShape s = With(PlanetTypeIndex::gas, 1);
    s.ringedGas = n;
    return s;
  };
  GoalSystemShape allKinds, sixKinds;
  allKinds.bodies = {1, 1, 1, 1, 1, 1, 1};
  sixKinds.bodies = {1, 1, 1, 1, 1, 1, 0};
  // The visit's GP: one arcade visit earning n (a visit started by the watch, paid by the arcade's reward).
  const auto runGP = [](int n) {
    return [n](GoalTracker& t) {
      t.BeginRun();
      GoalTracker::CountRunGP(n);
      t.EndRun(false);
    };
  };
  const auto pages = [](int n) {
    return [n](GoalTracker&) {
      for (int p = 0; p < n; ++p) GoalTracker::SlotPageShown(p * 4 + 3); // any slot of the page counts its page
    };
  };
  std::vector<WinCase> cases = {
      {"first-planet", see(With(PlanetTypeIndex::forming, 1)), see(With(PlanetTypeIndex::gas, 1))},
      {"first-star", see(GoalSystemShape{}), see(With(PlanetTypeIndex::star, 1))},
      {"ringed-giant", see(ringed(0)), see(ringed(1))},
      {"first-moon", see(GoalSystemShape{}), see(With(PlanetTypeIndex::moon, 1))},
      {"level-10", see(level(9)), see(level(10))},
      {"level-20", see(level(19)), see(level(20))},
      {"level-40", see(level(39)), see(level(40))},
      {"neutron-star", see(GoalSystemShape{}), see(With(PlanetTypeIndex::neutron, 1))},
      {"black-hole", see(GoalSystemShape{}), see(With(PlanetTypeIndex::blackHole, 1))},
      {"orbits-5", see(orbits(4)), see(orbits(5))},
      {"orbits-10", see(orbits(9)), see(orbits(10))},
      {"orbits-20", see(orbits(19)), see(orbits(20))},
      {"twin-suns", see(centre(1)), see(centre(2))},
      {"triple-suns", see(centre(2)), see(centre(3))},
      {"every-kind", see(sixKinds), see(allKinds)},
      {"asteroids-100", count(C::asteroids, 99), count(C::asteroids, 1)},
      {"asteroids-1000", count(C::asteroids, 999), count(C::asteroids, 1)},
      {"asteroids-10000", count(C::asteroids, 9999), count(C::asteroids, 1)},
      {"destroy-10", count(C::othersDestroyed, 9), count(C::othersDestroyed, 1)},
      {"destroy-100", count(C::othersDestroyed, 99), count(C::othersDestroyed, 1)},
      {"first-pull", count(C::pushes, 1), count(C::pulls, 1)},
      {"first-push", count(C::pulls, 1), count(C::pushes, 1)},
      {"centre-destroyed", count(C::othersDestroyed, 1), count(C::centresDestroyed, 1)},
      // A visit whose centre was hit, then one without.
      {"clean-run",
       [](GoalTracker& t) {
         t.BeginRun();
         t.EndRun(false);
       },
       [](GoalTracker& t) {
         t.BeginRun();
         t.EndRun(true);
       }},
      // 99 in one visit and 99 in another are not 100 in one.
      {"run-gp-100",
       [runGP](GoalTracker& t) {
         runGP(99)(t);
         runGP(99)(t);
       },
       runGP(100)},
      {"run-gp-1000", runGP(999), runGP(1000)},
      {"first-photo", count(C::secondsPlayed, 1), count(C::photos, 1)},
      {"first-preset", count(C::photos, 1), count(C::presets, 1)},
      {"all-pages", pages(24), pages(25)},
      {"devoured", count(C::othersDestroyed, 1), count(C::devoured, 1)},
      {"hour-played", count(C::secondsPlayed, 3599), count(C::secondsPlayed, 1)},
      // The language the game is shown in, as the tracker sees it each frame.
      {"polyglot",
       [](GoalTracker& t) {
         for (int language : {GameState::kEnglish, GameState::kTraditionalChinese, GameState::kEnglish}) {
           GameState::share().SaveGameLanguage(language);
           t.Update();
         }
       },
       [](GoalTracker& t) {
         GameState::share().SaveGameLanguage(GameState::kSimplifiedChinese);
         t.Update();
       }},
      // Spent: the ledger's debits that went through; GP earned, a refused price and a price given back are not.
      {"big-spender",
       [](GoalTracker&) {
         GPLedger::Credit(60000, GPReason::packPurchase, GPStore::withNextSave);
         GPLedger::TryDebit(9499, GPReason::editorSpend, GPStore::withNextSave);
         GPLedger::TryDebit(1000000, GPReason::editorSpend, GPStore::withNextSave);
         GPLedger::TryDebit(500, GPReason::storePurchase, GPStore::withNextSave);
         GPLedger::Credit(500, GPReason::editorRefund, GPStore::withNextSave);
       },
       [](GoalTracker&) { GPLedger::TryDebit(1, GPReason::editorSpend, GPStore::withNextSave); }},
  };
  for (int n = 1; n <= 6; ++n) {
    const std::string id = "arcade-" + std::to_string(n);
    // Every other level played first: each level is a goal of its own, whatever the others.
    const std::int64_t bit = std::int64_t{1} << (n - 1);
    cases.push_back({nullptr, [bit](GoalTracker&) { GoalTracker::Reach(C::arcadeLevel, 0x3f & ~bit); },
                     [bit](GoalTracker&) { GoalTracker::Reach(C::arcadeLevel, bit); }});
    static std::set<std::string> ids; // keeps the ids' text alive for the case table
    cases.back().id = ids.insert(id).first->c_str();
  }
  return cases;
}

TEST_F(GoalTrackerTest, EveryGoalIsWonByItsEventAndNotOneStepBefore) {
  const std::vector<WinCase> cases = Cases();
  for (const game::GoalRow& row : game::GoalTable()) {
    const auto it =
        std::find_if(cases.begin(), cases.end(), [&](const WinCase& c) { return row.id == std::string(c.id); });
    ASSERT_NE(it, cases.end()) << row.id << " has no event in the case table";
  }
  for (const WinCase& c : cases) {
    SCOPED_TRACE(c.id);
    const game::GoalRow* row = game::FindGoal(c.id);
    ASSERT_NE(row, nullptr);
    GoalTracker::Forget();
    Prefs::DeleteAll();
    GoalTracker& tracker = GoalTracker::share();
    c.before(tracker);
    EXPECT_FALSE(tracker.record().IsWon(*row));
    while (const game::GoalRow* shown = tracker.TakeWon()) EXPECT_NE(shown, row);
    c.win(tracker);
    EXPECT_TRUE(tracker.record().IsWon(*row));
    // The toast hears of it, once.
    int shown = 0;
    while (const game::GoalRow* r = tracker.TakeWon()) shown += r == row;
    EXPECT_EQ(shown, 1);
    c.win(tracker);
    EXPECT_EQ(tracker.TakeWon(), nullptr) << "won twice";
  }
}

TEST_F(GoalTrackerTest, TheTableHasItsWordsInTheThreeLanguagesAndAnIconEach) {
  const auto& table = game::GoalTable();
  EXPECT_GE(table.size(), 36u);
  std::set<std::string> ids;
  for (const game::GoalRow& row : table) {
    SCOPED_TRACE(row.id);
    EXPECT_TRUE(ids.insert(row.id).second) << "id given twice";
    EXPECT_GE(row.target, 1);
    for (const char* key : {row.nameKey, row.descKey}) {
      EXPECT_TRUE(uikit::Localization::Has(key)) << key;
      EXPECT_NE(uikit::Localization::Get(key, "Chinese-T"), key);
      EXPECT_NE(uikit::Localization::Get(key, "Chinese-S"), key);
    }
    // A badge: transparent corners, an opaque middle.
    const auto px = game::GoalIcons::Paint(row.glyph, row.tint);
    ASSERT_EQ(px.size(), 64u * 64u * 4u);
    EXPECT_EQ(px[3], 0);
    EXPECT_EQ(px[(32u * 64u + 32u) * 4u + 3u], 255);
  }
  // Different glyphs draw different pictures.
  EXPECT_NE(game::GoalIcons::Paint(game::GoalGlyph::pull, 0xffffff),
            game::GoalIcons::Paint(game::GoalGlyph::push, 0xffffff));
}

TEST_F(GoalTrackerTest, ProgressSurvivesARestartAndAWonGoalSurvivesAKill) {
  {
    GoalTracker& t = GoalTracker::share();
    GoalTracker::Count(GoalCounter::asteroids, 40);
    GoalTracker::Count(GoalCounter::photos);       // wins "Snapshot": written at once
    GoalTracker::Count(GoalCounter::asteroids, 2); // after the write: only in memory
    EXPECT_EQ(t.record()[GoalCounter::asteroids], 42);
  }
  // Killed: nothing saved on the way out, the store read again from its file.
  engine.reset();
  ForgetProcess();
  Prefs::Reload();
  engine.emplace();
  {
    const GoalRecord& r = GoalTracker::share().record();
    EXPECT_TRUE(r.IsWon(*game::FindGoal("first-photo")));
    EXPECT_EQ(r[GoalCounter::asteroids], 40) << "what was written with the goal";
    GoalTracker::Count(GoalCounter::asteroids, 5);
    // The counters alone are written after kStoreSeconds of play.
    engine->RunFrames(static_cast<int>(GoalTracker::kStoreSeconds * 10.0f) + 2, 0.1f);
  }
  engine.reset();
  ForgetProcess();
  Prefs::Reload();
  engine.emplace();
  EXPECT_EQ(GoalTracker::share().record()[GoalCounter::asteroids], 45);
  EXPECT_GE(GoalTracker::share().record()[GoalCounter::secondsPlayed], 30);
  // A quit stores what changed since.
  GoalTracker::Count(GoalCounter::asteroids, 1);
  GoalTracker::share().OnApplicationQuit();
  Restart();
  EXPECT_EQ(GoalTracker::share().record()[GoalCounter::asteroids], 46);
}

TEST_F(GoalTrackerTest, ADamagedRecordIsSetAsideAndNothingElseIsLost) {
  struct Case {
    const char* why;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"edited by hand",
       [] { Prefs::SetString(GoalTracker::kRecordKey, R"({"format":1,"counters":{"asteroids":99999}})"); }},
      {"cut short",
       [] {
         const std::string text = Prefs::GetString(GoalTracker::kRecordKey);
         Prefs::SetString(GoalTracker::kRecordKey, text.substr(0, text.size() / 2));
       }},
      {"check removed", [] { Prefs::DeleteKey(std::string(GoalTracker::kCheckKey) + "-check"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Prefs::DeleteAll();
    GoalTracker::Forget();
    GameState::Destory();
    GameState& state = GameState::share();
    state.GP = 1234;
    state.SaveGPValue();
    state.SetFileIndex(7);
    GoalTracker::share();
    GoalTracker::Count(GoalCounter::photos);
    ASSERT_TRUE(Prefs::HasKey(GoalTracker::kRecordKey));
    const std::string good = Prefs::GetString(GoalTracker::kRecordKey);
    c.damage();
    const std::string damaged = Prefs::GetString(GoalTracker::kRecordKey);
    Prefs::Save();
    Restart();
    GameState::Destory();
    EXPECT_EQ(GameState::share().GP, 1234);
    EXPECT_EQ(GameState::share().FileIndex(), 7);
    const GoalRecord& r = GoalTracker::share().record();
    EXPECT_TRUE(r.won.empty());
    EXPECT_EQ(r[GoalCounter::asteroids], 0) << "an edited count is not taken";
    EXPECT_EQ(Prefs::GetString(GoalTracker::kBadKey), damaged) << "the damaged text is kept";
    // The goals go on from nothing and store a good record again.
    GoalTracker::Count(GoalCounter::photos);
    GoalTracker::Forget();
    EXPECT_TRUE(GoalTracker::share().record().IsWon(*game::FindGoal("first-photo")));
  }
}

TEST_F(GoalTrackerTest, ForgottenForClearAllDataItNeverWritesBack) {
  GoalTracker& old = GoalTracker::share();
  GoalTracker::Count(GoalCounter::photos);
  GoalTracker::Count(GoalCounter::asteroids, 3);
  GoalTracker::Forget();
  Prefs::DeleteAll();
  Prefs::Save();
  // The old instance lives to the end of the frame; a pause or quit then writes nothing.
  old.OnApplicationQuit();
  EXPECT_FALSE(old.Store());
  EXPECT_FALSE(Prefs::HasKey(GoalTracker::kRecordKey));
  engine->RunFrames(2);
  EXPECT_TRUE(GoalTracker::share().record().won.empty());
}

TEST_F(GoalTrackerTest, ARecordReadsBackAsItWasWrittenAndRefusesBadValues) {
  GoalRecord r;
  r[GoalCounter::asteroids] = 1234567890123;
  r[GoalCounter::orbits] = 12;
  r.won["first-star"] = 61;
  r.slotPageMask = 0x1ffffff;
  r.languageMask = 5;
  r.system = With(PlanetTypeIndex::gas, 3);
  r.system.largestKind = 1;
  r.system.largestMass = 5000;
  r.arcadeRuns = 4;
  r.gpEarned = 800;
  std::string why;
  const auto back = GoalRecord::FromText(r.ToText(), why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->ToText(), r.ToText());
  EXPECT_EQ(back->system, r.system);
  for (const char* bad : {R"({"format":1,"counters":{"asteroids":-1}})", R"({"format":1,"won":{"first-star":1.5}})",
                          R"({"format":2})", R"([1,2])", R"({"format":1,"slotPages":-3})", "{"}) {
    EXPECT_FALSE(GoalRecord::FromText(bad, why)) << bad;
    EXPECT_FALSE(why.empty());
  }
  // Unknown names from a later version are dropped, the rest kept.
  const auto later = GoalRecord::FromText(R"({"format":1,"counters":{"comets":3,"photos":2},"won":{"x":1}})", why);
  ASSERT_TRUE(later);
  EXPECT_EQ((*later)[GoalCounter::photos], 2);
  EXPECT_TRUE(later->won.empty());
}

TEST_F(GoalTrackerTest, ThePanelListsTheThreeNearestFirstThenTheOpenOnesThenTheWon) {
  GoalRecord r;
  r[GoalCounter::orbits] = 4;          // orbits-5 at 80%
  r[GoalCounter::asteroids] = 60;      // asteroids-100 at 60%
  r[GoalCounter::othersDestroyed] = 9; // destroy-10 at 90%
  r[GoalCounter::gpSpent] = 9999;      // big-spender, hidden: never among the nearest
  r.won["first-photo"] = 3;
  const auto order = game::GoalsMenu::Order(r);
  ASSERT_EQ(order.size(), game::GoalTable().size());
  EXPECT_STREQ(order[0]->id, "destroy-10");
  EXPECT_STREQ(order[1]->id, "orbits-5");
  EXPECT_STREQ(order[2]->id, "asteroids-100");
  EXPECT_STREQ(order.back()->id, "first-photo");
  EXPECT_EQ(game::GoalsMenu::Grouped(1234567), "1,234,567");
  EXPECT_EQ(game::GoalsMenu::Grouped(100), "100");
}

} // namespace
