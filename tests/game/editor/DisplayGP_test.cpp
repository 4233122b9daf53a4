// The on-screen GP counter rolls toward the balance, and follows the balance through the GP ledger.
#include "engine/core/Engine.h"
#include "game/core/GPLedger.h"
#include "game/core/GameState.h"
#include "game/editor/DisplayGP.h"
#include "game/services/ServicesTestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DisplayGP, RollsHalfTheDistanceAndLandsWithinNine) {
  struct Case {
    int from, to;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {1000, 1100, {1050, 1075, 1087, 1093, 1100}}, // a = 50, 25, 12, 6, then 3 < 5 lands
      {1100, 1000, {1050, 1025, 1013, 1007, 1000}}, // spending rolls down the same way
      // 5000 -> 4000 after a purchase: a = -500, -250, -125, -62, -31, -16, -8, then -4 lands
      {5000, 4000, {4500, 4250, 4125, 4063, 4032, 4016, 4008, 4000}},
      {0, 9, {9}},
      {0, 10, {5, 10}},
      {-2147483647, 2147483647, {0}}, // far apart: no overflow on the way
  };
  for (const auto& c : cases) {
    std::vector<int> shown;
    int v = c.from;
    for (int guard = 0; guard < 100 && v != c.to; ++guard) {
      v = game::DisplayGP::UpdateLabel(nullptr, "GP ", v, c.to);
      shown.push_back(v);
      if (shown.size() == c.shown.size()) break;
    }
    EXPECT_EQ(shown, c.shown) << c.from << " -> " << c.to;
  }
}

using DisplayGPTest = game::testing::ServicesTest;

TEST_F(DisplayGPTest, RollsAfterEveryChangeTheLedgerAnnouncesAndCatchesUpWhenShownAgain) {
  using game::GPLedger;
  using game::GPReason;
  using game::GPStore;
  game::GameState::share().GP = 1000;
  engine::Object* holder = engine::CreateObject("GP");
  auto* counter = holder->AddComponent<game::DisplayGP>();
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
  };
  frames(2);
  EXPECT_EQ(counter->displayGP, 1000);

  GPLedger::Credit(100, GPReason::rewardVideo, GPStore::withNextSave);
  frames(1);
  EXPECT_EQ(counter->displayGP, 1050) << "the first step of 1000 -> 1100";
  frames(10);
  EXPECT_EQ(counter->displayGP, 1100);

  // A price paid while the counter is hidden: shown again, it rolls down to the balance.
  holder->SetActive(false);
  ASSERT_TRUE(GPLedger::TryDebit(900, GPReason::editorSpend, GPStore::withNextSave));
  frames(3);
  EXPECT_EQ(counter->displayGP, 1100);
  holder->SetActive(true);
  frames(12);
  EXPECT_EQ(counter->displayGP, 200);
}

} // namespace
