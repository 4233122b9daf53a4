#pragma once
// The goals service: holds the player's GoalRecord, hears what the game does (one call from the place that decides
// it: a pull that took hold, a photo written, a slot page shown, GP earned or spent, the system's shape from
// GoalWatch), wins the goals whose counters reach their targets and queues each for the toast.
//
// Lives on an object named "GoalTracker" that survives scene changes; made on the first access to share() (after
// GameState, whose guard it uses) and destroyed by Forget, which Clear All Data calls so that nothing held in memory
// is written back. The record is stored in the preferences (key kRecordKey) with a guarded checksum (kCheckKey,
// "-check" companion as GameState's values): a goal won is written at once, the counters every kStoreSeconds of
// play and when the game pauses or quits, each through the store's atomic write (a failed write keeps the old file).
// A stored record that fails its check or cannot be read is kept aside under kBadKey, named in the developer log,
// and the goals start again; no other value is touched. Runs in Update (time played, the periodic store).
#include "engine/core/Behaviour.h"
#include "game/core/GPLedger.h"
#include "game/core/GameEvent.h"
#include "game/goals/GoalRecord.h"

#include <deque>
#include <string>
#include <string_view>

namespace game {

class GoalTracker : public engine::Behaviour {
public:
  static constexpr const char* kRecordKey = "GoalRecord";
  static constexpr const char* kCheckKey = "GoalRecordSum";
  static constexpr const char* kBadKey = "GoalRecord.bad";
  static constexpr float kStoreSeconds = 30.0f;

  static GoalTracker& share();
  static bool exists();
  // Destroys the instance without storing it (Clear All Data); the next share() reads the store again.
  static void Forget();

  // Adds amount to a total counter, raises a best counter to value, or adds value's bits to a mask counter; each
  // wins what it reaches. Nothing is counted while there is no tracker (a test of one rule, a tool).
  static void Count(GoalCounter counter, std::int64_t amount = 1);
  static void Reach(GoalCounter counter, std::int64_t value);
  // The balance changed (the tracker hears every change of the GP ledger): a grant counts as GP earned, a debit
  // that went through as GP spent; a price given back is neither.
  static void CountGP(const GPChange& change);
  // GP the arcade's visit earned (its counter, paid on leaving): the best-run goals.
  static void CountRunGP(std::int64_t amount);
  // The save-slot scene showed the page whose first slot is firstSlot (0..99).
  static void SlotPageShown(int firstSlot);
  // An arcade visit began or ended; clean: its centre took no damage over at least a minute.
  void BeginRun();
  void EndRun(bool clean);
  // The player's system as it is now: the best counters and the stats page.
  void SeeSystem(const GoalSystemShape& shape);

  const GoalRecord& record() const { return record_; }
  // The goal won longest ago that the toast has not shown yet, removed from the queue; nullptr when none.
  const GoalRow* TakeWon();
  bool HasWon() const { return !toasts_.empty(); }
  // Writes the record into the store and flushes it; false when the flush failed (tried again later).
  bool Store();
  std::int64_t runGP() const { return runGP_; }

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The record's checksum as its guard stores it (never 0).
  static int Sum(std::string_view text);

private:
  void Load();
  void Check(GoalCounter counter);

  GoalRecord record_;
  std::deque<const GoalRow*> toasts_;
  double secondsFraction_ = 0.0;
  float sinceStore_ = 0.0f;
  bool dirty_ = false;
  bool forgotten_ = false; // Clear All Data: never written again
  bool inRun_ = false;
  std::int64_t runGP_ = 0;
  Subscription ledger_;
};

} // namespace game
