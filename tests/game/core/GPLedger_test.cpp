// The GP ledger: grants and prices stop at the ends of an int instead of wrapping, a price the balance cannot pay
// takes nothing, the balance is stored exactly when asked, and every change that moved the balance is announced
// once, with what was really added and why.
#include "engine/platform/Prefs.h"
#include "game/core/GPLedger.h"
#include "game/core/GameState.h"
#include "game/services/ServicesTestEnvironment.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {
using game::GameState;
using game::GPChange;
using game::GPLedger;
using game::GPReason;
using game::GPStore;
using GPLedgerTest = game::testing::ServicesTest;

// The balance as the preference store holds it on disk.
int StoredBalance() {
  engine::Prefs::Reload();
  return GameState::share().LoadValue("NumberOfGP");
}

TEST_F(GPLedgerTest, ChangesStopAtTheEndsAndAreStoredWhenAsked) {
  enum class Op { credit, debit };
  struct Case {
    const char* what;
    int start;
    Op op;
    int amount;
    GPStore store;
    int balance;              // after the change
    int result;               // what Credit added, or TryDebit's answer (1 or 0)
    std::optional<int> delta; // the change announced, if any
  };
  constexpr GPStore now = GPStore::now;
  constexpr GPStore later = GPStore::withNextSave;
  const Case cases[] = {
      {"a grant, stored at once", 1000, Op::credit, 100, now, 1100, 100, 100},
      {"a grant, kept for the next save", 1000, Op::credit, 100, later, 1100, 100, 100},
      // INT_MAX - 5 + 100 would wrap to a large negative balance; only the 5 that fit are added
      {"a grant near the top", INT_MAX - 5, Op::credit, 100, now, INT_MAX, 5, 5},
      {"a grant at the top", INT_MAX, Op::credit, 1, now, INT_MAX, 0, std::nullopt},
      // -10 + INT_MAX fits: a negative balance leaves the whole range above it
      {"a large grant to a negative balance", -10, Op::credit, INT_MAX, now, INT_MAX - 10, INT_MAX, INT_MAX},
      {"a negative grant", 1000, Op::credit, -5, now, 1000, 0, std::nullopt},
      {"a price paid", 1000, Op::debit, 300, later, 700, 1, -300},
      {"a price that empties the balance", 300, Op::debit, 300, now, 0, 1, -300},
      {"a price one above the balance", 1000, Op::debit, 1001, now, 1000, 0, std::nullopt},
      {"a free price", 50, Op::debit, 0, later, 50, 1, std::nullopt},
      {"a negative price", 1000, Op::debit, -300, now, 1000, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState& state = GameState::share();
    state.GP = 42; // what the store holds before
    state.SaveGPValue();
    state.GP = c.start;
    std::vector<GPChange> heard;
    game::Subscription s = GPLedger::Changed().Subscribe([&](const GPChange& change) { heard.push_back(change); });
    const int result = c.op == Op::credit ? GPLedger::Credit(c.amount, GPReason::rewardVideo, c.store)
                                          : GPLedger::TryDebit(c.amount, GPReason::editorSpend, c.store);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(state.GP, c.balance);
    ASSERT_EQ(heard.size(), c.delta ? 1u : 0u);
    if (c.delta) {
      EXPECT_EQ(heard[0].delta, *c.delta);
      EXPECT_EQ(heard[0].balance, c.balance);
    }
    // Refused changes store nothing; accepted ones store at once only when asked, even when nothing was added.
    const bool refused = c.amount < 0 || (c.op == Op::debit && result == 0);
    EXPECT_EQ(StoredBalance(), c.store == now && !refused ? c.balance : 42);
  }
}

TEST_F(GPLedgerTest, ListenersHearEveryChangeWithItsReasonUntilTheirSubscriptionEnds) {
  GameState::share().GP = 0;
  std::vector<GPReason> reasons;
  int balanceHeard = -1;
  {
    game::Subscription s = GPLedger::Changed().Subscribe([&](const GPChange& change) {
      reasons.push_back(change.reason);
      balanceHeard = change.balance;
      // The balance is already changed when the listeners hear of it.
      EXPECT_EQ(GameState::share().GP, change.balance);
    });
    GPLedger::Credit(120, GPReason::arcadePay, GPStore::now);
    GPLedger::TryDebit(100, GPReason::storePurchase, GPStore::now);
    GPLedger::TryDebit(100, GPReason::editorSpend, GPStore::withNextSave); // 20 left: refused, unheard
    GPLedger::Credit(75000, GPReason::packPurchase, GPStore::now);
  }
  GPLedger::Credit(1, GPReason::sponsorOffer, GPStore::now); // after the subscription ended
  EXPECT_EQ(reasons, (std::vector<GPReason>{GPReason::arcadePay, GPReason::storePurchase, GPReason::packPurchase}));
  EXPECT_EQ(balanceHeard, 75020); // 120 - 100 + 75000
  EXPECT_EQ(GameState::share().GP, 75021);
  EXPECT_STREQ(GPLedger::ReasonName(GPReason::arcadePay), "arcade pay");
}

// The ledger is the one writer of the balance in the game's code: a grant or a price written straight into GP skips
// the range rule, the moment of storing and the event (test fixtures set a balance up directly, and raise nothing).
TEST(GPLedgerSources, NothingButTheLedgerWritesTheBalance) {
  const std::regex write(R"((\.|->)GP\s*([-+*/]?=[^=]|\+\+|--)|(\+\+|--)\s*[\w.>-]*(\.|->)GP\b)");
  const std::filesystem::path game = std::filesystem::path(ORBALUNE_SOURCE_DIR) / "game";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    if (entry.path().filename() == "GPLedger.cpp") continue;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (std::regex_search(line, write))
        ADD_FAILURE() << entry.path().lexically_relative(game).string() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 100) << "the game's sources were not found under " << game;
}

} // namespace
