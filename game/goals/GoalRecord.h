#pragma once
// What the player has done towards the goals, and the record of their system: every counter of GoalTable, the
// goals won (each with the seconds played when it was won), the slot pages and languages seen, and the stats page's
// figures (bodies by kind, mass, largest body, arcade visits, GP earned). Plain data with its text form: a compact
// JSON object that GoalStore keeps in the preferences. The text never holds a clock time, so a seeded run writes
// the same record every time.
#include "game/goals/GoalTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace game {

// Indexes of GoalSystemShape::bodies, in PlanetType order.
struct PlanetTypeIndex {
  static constexpr std::size_t star = 0, gas = 1, rock = 2, forming = 3, neutron = 4, blackHole = 5, moon = 6;
};

// The player's system as the goals see it: counts by kind (star, gas, rock, forming, neutron, black hole, moon, in
// PlanetType order), orbits, stars at the centre, and masses in world mass units.
struct GoalSystemShape {
  std::array<int, GoalKinds::kCount> bodies{};
  int ringedGas = 0;
  int orbits = 0;
  int centreStars = 0;
  int highestLevel = 0;
  std::int64_t totalMass = 0;
  std::int64_t largestMass = 0;
  int largestKind = -1; // PlanetType of the largest main body; -1 for a system without one
  bool operator==(const GoalSystemShape&) const = default;
};

struct GoalRecord {
  std::array<std::int64_t, kGoalCounterCount> counters{};
  std::map<std::string, std::int64_t> won; // goal id -> whole seconds played when it was won
  std::uint32_t slotPageMask = 0;          // bit p: the page of slots 4p..4p+3 was shown
  std::uint32_t languageMask = 0;          // bit n: the game was shown in language n (GameState's numbers)
  GoalSystemShape system;                  // the player's system when it was last seen
  std::int64_t arcadeRuns = 0;
  std::int64_t gpEarned = 0;

  std::int64_t& operator[](GoalCounter c) { return counters[static_cast<size_t>(c)]; }
  std::int64_t operator[](GoalCounter c) const { return counters[static_cast<size_t>(c)]; }
  bool IsWon(const GoalRow& row) const { return won.contains(row.id); }
  // 0..1: how far the counter is towards the row's target.
  float Progress(const GoalRow& row) const;

  // The record as one line of JSON.
  std::string ToText() const;
  // A record from ToText's form. Unknown counters and goal ids are dropped (named in the log); a value out of range
  // (negative, not a whole number) or text that is not such an object gives nothing, with the reason in why.
  static std::optional<GoalRecord> FromText(const std::string& text, std::string& why);
};

} // namespace game
