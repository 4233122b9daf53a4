/*
 * Turns reports of what the player did into counters, won goals and a stored record. Calls come in
 * through Count, Reach and the helpers that end in them; these change the record, and Check then
 * compares the counter with its goals, queues the new wins and marks the record dirty. Update adds
 * the time played and writes a dirty record from time to time. The static entry points act on the
 * one current instance and do nothing without it, while share() creates it and loads the stored
 * text first.
 */
#include "game/goals/GoalTracker.h"

#include "engine/core/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/core/GameState.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace game {
namespace {
using engine::Log;
using engine::Prefs;

// The run's tracker (one per Runtime, so every test starts without one).
struct Instance {
  engine::Ref<GoalTracker> tracker;
};
engine::Ref<GoalTracker>& TheInstance() { return engine::Runtime::Current().State<Instance>().tracker; }

// Stops at the largest 64-bit value instead of overflowing, and never returns less than zero. The
// limit is compared before the addition, since a signed overflow is undefined.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) return std::numeric_limits<std::int64_t>::max();
  return std::max<std::int64_t>(0, a + b);
}
} // namespace

GoalTracker& GoalTracker::share() {
  if (GoalTracker* t = TheInstance().get()) return *t;
  GameState::share(); // the guard's seed and the legacy hash code
  engine::Object* object = engine::CreateObject("GoalTracker");
  engine::DontDestroyOnLoad(object);
  GoalTracker* tracker = object->AddComponent<GoalTracker>();
  // Set before the subscription and the load, because the ledger's handler only acts for the
  // tracker that is current.
  TheInstance() = tracker;
  tracker->ledger_ = GPLedger::Changed().Subscribe([tracker](const GPChange& change) {
    if (TheInstance().get() == tracker) CountGP(change);
  });
  tracker->Load();
  return *tracker;
}

bool GoalTracker::exists() { return static_cast<bool>(TheInstance()); }

void GoalTracker::Forget() {
  if (GoalTracker* t = TheInstance().get()) {
    // Blocks Store and Update while the object waits to be destroyed, so a late pause or quit
    // cannot write the old record back.
    t->forgotten_ = true;
    t->ledger_.Reset(); // its object goes at the frame's end: the ledger's changes are the next tracker's
    engine::Destroy(&t->object());
  }
  TheInstance().reset();
}

int GoalTracker::Sum(std::string_view text) {
  std::uint32_t h = 2166136261u; // FNV-1a
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // The mask drops the sign bit and the last bit is forced on, so the result is a positive odd
  // int: a hash of 0x80000000 gives 1. Changing any constant here would make records already
  // stored fail their check.
  return static_cast<int>((h & 0x7fffffffu) | 1u);
}

void GoalTracker::Load() {
  if (!Prefs::HasKey(kRecordKey)) return;
  const std::string text = Prefs::GetString(kRecordKey);
  std::string why;
  std::optional<GoalRecord> read;
  // The checksum is compared before the text is parsed; on a mismatch read stays empty and the
  // code below sets the record aside.
  if (GameState::share().LoadValue(kCheckKey) != Sum(text))
    why = "it does not match its check (" + std::string(kCheckKey) + ")";
  else
    read = GoalRecord::FromText(text, why);
  if (read) {
    record_ = std::move(*read);
    return;
  }
  // The goals start again; the damaged text is kept for whoever wants to look at it, and nothing else changes.
  Log::Error("goals: the stored record ({} in {}) cannot be used: {}; it is kept aside as {} and the goals start "
             "again",
             kRecordKey, Prefs::File().string(), why, kBadKey);
  // The copy is made before the keys are deleted, so the text is under one key or the other at
  // each step.
  Prefs::SetString(kBadKey, text);
  Prefs::DeleteKey(kRecordKey);
  Prefs::DeleteKey(std::string(kCheckKey) + "-check");
  Prefs::DeleteKey(kCheckKey);
}

bool GoalTracker::Store() {
  if (forgotten_) return false;
  const std::string text = record_.ToText();
  Prefs::SetString(kRecordKey, text);
  // The sum is taken from the very string stored above, so the two must be written together; a
  // record without its new sum would be refused by Load.
  GameState::SaveValue(kCheckKey, Sum(text), false);
  dirty_ = false;
  sinceStore_ = 0.0f;
  return Prefs::Save();
}

void GoalTracker::Check(GoalCounter counter) {
  bool newlyWon = false;
  for (const GoalRow& row : GoalTable()) {
    // Rows already won are skipped, so a goal is queued once however far its counter climbs. One
    // call can win several rows.
    if (row.counter != counter || !Reached(row, record_[counter]) || record_.IsWon(row)) continue;
    record_.won[row.id] = record_[GoalCounter::secondsPlayed];
    toasts_.push_back(&row);
    Log::Info("goals: \"{}\" won", row.nameKey);
    newlyWon = true;
  }
  dirty_ = true;
  // A goal won is never lost to a kill: it is written at once.
  if (newlyWon) Store();
}

void GoalTracker::Count(GoalCounter counter, std::int64_t amount) {
  GoalTracker* t = TheInstance().get();
  if (!t || amount <= 0) return;
  if (IsBestCounter(counter)) {
    Reach(counter, amount);
    return;
  }
  // Check runs after the addition, as it reads the value from the record and not from an argument.
  t->record_[counter] = SaturatingAdd(t->record_[counter], amount);
  t->Check(counter);
}

void GoalTracker::Reach(GoalCounter counter, std::int64_t value) {
  GoalTracker* t = TheInstance().get();
  if (t && IsMaskCounter(counter)) {
    if ((t->record_[counter] | value) == t->record_[counter]) return;
    t->record_[counter] |= value;
    t->Check(counter);
    return;
  }
  // A value that is not higher changes nothing, so callers can report the same state again and
  // again. For a total, the value is the sum to arrive at: with 5 stored, 8 is passed to Count as
  // 3. The two functions cannot call each other endlessly, since Count returns here only for best
  // counters.
  if (!t || value <= t->record_[counter]) return;
  if (!IsBestCounter(counter)) {
    Count(counter, value - t->record_[counter]);
    return;
  }
  t->record_[counter] = value;
  t->Check(counter);
}

void GoalTracker::CountGP(const GPChange& change) {
  GoalTracker* t = TheInstance().get();
  if (!t || change.reason == GPReason::editorRefund) return;
  if (change.delta < 0) {
    // Widened before the minus, so the lowest 32-bit amount can be negated too.
    Count(GoalCounter::gpSpent, -std::int64_t{change.delta});
    return;
  }
  t->record_.gpEarned = SaturatingAdd(t->record_.gpEarned, change.delta);
  t->dirty_ = true;
}

void GoalTracker::CountRunGP(std::int64_t amount) {
  GoalTracker* t = TheInstance().get();
  if (!t || amount <= 0 || !t->inRun_) return;
  // The visit's sum is built up here and offered as a best value: payments of 60 and 50 report 60,
  // then 110, and the second wins run-gp-100. A later visit that ends at 90 leaves 110 in place.
  t->runGP_ = SaturatingAdd(t->runGP_, amount);
  Reach(GoalCounter::runGP, t->runGP_);
}

void GoalTracker::SlotPageShown(int firstSlot) {
  GoalTracker* t = TheInstance().get();
  if (!t || firstSlot < 0 || firstSlot >= kSlotPages * 4) return;
  // Slots 4 to 7 set bit 1 and slot 99 sets bit 24, which fits the 32-bit mask. Showing a page
  // again leaves the number of bits as it was, so Reach ignores it.
  t->record_.slotPageMask |= 1u << (firstSlot / 4);
  Reach(GoalCounter::slotPages, std::popcount(t->record_.slotPageMask));
}

void GoalTracker::BeginRun() {
  inRun_ = true;
  runGP_ = 0;
  ++record_.arcadeRuns;
  dirty_ = true;
}

void GoalTracker::EndRun(bool clean) {
  // A second call for the same visit stops here, so a clean run is counted once.
  if (!inRun_) return;
  inRun_ = false;
  if (clean) Count(GoalCounter::cleanRuns);
}

void GoalTracker::SeeSystem(const GoalSystemShape& s) {
  // The record keeps the latest shape, even a smaller one, while the counters below keep their
  // highest. Comparing first avoids marking an unchanged system for storing.
  if (s != record_.system) {
    record_.system = s;
    dirty_ = true;
  }
  using K = PlanetTypeIndex;
  Reach(GoalCounter::planets, s.bodies[K::gas] + s.bodies[K::rock]);
  Reach(GoalCounter::stars, s.bodies[K::star]);
  Reach(GoalCounter::ringedGas, s.ringedGas);
  Reach(GoalCounter::moons, s.bodies[K::moon]);
  Reach(GoalCounter::bodyLevel, s.highestLevel);
  Reach(GoalCounter::neutrons, s.bodies[K::neutron]);
  Reach(GoalCounter::blackHoles, s.bodies[K::blackHole]);
  Reach(GoalCounter::orbits, s.orbits);
  Reach(GoalCounter::centreStars, s.centreStars);
  Reach(GoalCounter::kinds, std::count_if(s.bodies.begin(), s.bodies.end(), [](int n) { return n > 0; }));
}

const GoalRow* GoalTracker::TakeWon() {
  if (toasts_.empty()) return nullptr;
  const GoalRow* row = toasts_.front();
  toasts_.pop_front();
  return row;
}

void GoalTracker::Update() {
  if (forgotten_) return;
  // Real seconds, whatever the game's time scale (a photo stops the clock of the game, not the player's).
  secondsFraction_ += static_cast<double>(engine::Time::unscaledDeltaTime());
  if (secondsFraction_ >= 1.0) {
    const auto whole = static_cast<std::int64_t>(secondsFraction_);
    secondsFraction_ -= static_cast<double>(whole);
    Count(GoalCounter::secondsPlayed, whole);
  }
  if (GameState::exists()) {
    const int language = GameState::share().language();
    // The range test comes first because the number is used as a shift. A language already seen is
    // skipped, so the mask changes at most three times.
    if (language >= 0 && language < 3 && !(record_.languageMask & (1u << language))) {
      record_.languageMask |= 1u << language;
      Reach(GoalCounter::languages, std::popcount(record_.languageMask));
    }
  }
  sinceStore_ += engine::Time::unscaledDeltaTime();
  if (dirty_ && sinceStore_ >= kStoreSeconds) Store();
}

void GoalTracker::OnApplicationPause(bool paused) {
  if (paused && dirty_) Store();
}

void GoalTracker::OnApplicationQuit() {
  if (dirty_) Store();
}

} // namespace game
