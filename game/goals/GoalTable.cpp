/*
 * Holds the goal rows as compile-time data and answers what the tracker asks of them. A change to
 * a counter passes through here in two steps: IsBestCounter and IsMaskCounter decide how the new
 * amount is merged into the stored value, then Reached compares the merged value with the targets
 * of the rows on that counter. The name list and the lookup by id tie the enum and the rows to
 * strings. No state here ever changes, so the functions can be called in any order.
 */
#include "game/goals/GoalTable.h"

namespace game {
namespace {
using C = GoalCounter;
using G = GoalGlyph;

// Indexed by the enum's value, so the names stand in the exact order of GoalCounter: bodyLevel is
// 4 and reads the fifth entry. A missing string would still compile and leave an empty name at the
// end, and two swapped strings would name each other's counters.
constexpr std::array<std::string_view, kGoalCounterCount> kCounterNames = {
    "planets",          "stars",      "ringedGas",       "moons",       "bodyLevel",
    "neutrons",         "blackHoles", "orbits",          "centreStars", "kinds",
    "arcadeLevel",      "asteroids",  "othersDestroyed", "pulls",       "pushes",
    "centresDestroyed", "cleanRuns",  "runGP",           "photos",      "presets",
    "slotPages",        "devoured",   "secondsPlayed",   "gpSpent",     "languages"};

// Rows that share a counter run from the lowest target up, and the tracker walks them in this
// order: a body that jumps to level 23 queues level-10 before level-20. The arcade targets are
// single bits, 1 << (n - 1) for level n, so level 6 needs 32. The size 39 is repeated in
// GoalTable's signature and must change with the rows; one row too few would leave a null id for
// FindGoal to compare.
constexpr std::array<GoalRow, 39> kGoals = {{
    // Growth, in the editor and the arcade alike.
    {"first-planet", C::planets, 1, false, "First World", "Form a rock or gas planet", G::planet, 0x6fa8dc},
    {"first-star", C::stars, 1, false, "Starlight", "Have a star in your system", G::star, 0xffd966},
    {"ringed-giant", C::ringedGas, 1, false, "Ringed Giant", "Give a gas giant a ring", G::ring, 0xe0b070},
    {"first-moon", C::moons, 1, false, "Moonrise", "Form a moon around a planet", G::moon, 0xc8c8d0},
    {"level-10", C::bodyLevel, 10, false, "Growing Up", "Raise a body to level 10", G::level, 0x93c47d},
    {"level-20", C::bodyLevel, 20, false, "Heavyweight", "Raise a body to level 20", G::level, 0x6aa84f},
    {"level-40", C::bodyLevel, 40, false, "Colossus", "Raise a body to level 40", G::level, 0xb6d7a8},
    {"neutron-star", C::neutrons, 1, false, "Dense Matter", "Collapse a star into a neutron star", G::neutron,
     0x9fc5e8},
    {"black-hole", C::blackHoles, 1, false, "Event Horizon", "Collapse a star into a black hole", G::blackHole,
     0x8e7cc3},
    {"orbits-5", C::orbits, 5, false, "Five Paths", "Build a system of 5 orbits", G::orbits, 0x76a5af},
    {"orbits-10", C::orbits, 10, false, "Ten Paths", "Build a system of 10 orbits", G::orbits, 0x45818e},
    {"orbits-20", C::orbits, 20, false, "Twenty Paths", "Build a system of 20 orbits", G::orbits, 0xa2c4c9},
    {"twin-suns", C::centreStars, 2, false, "Twin Suns", "Put two stars at the centre", G::twinStar, 0xf6b26b},
    {"triple-suns", C::centreStars, 3, false, "Three Suns", "Put three stars at the centre", G::twinStar, 0xe69138},
    {"every-kind", C::kinds, GoalKinds::kCount, false, "Menagerie", "Have every kind of body in one system", G::kinds,
     0xd5a6bd},
    // The arcade.
    {"arcade-1", C::arcadeLevel, 1, false, "Arcade Level 1", "Reach arcade level 1", G::arcade, 0x6fa8dc},
    {"arcade-2", C::arcadeLevel, 2, false, "Arcade Level 2", "Reach arcade level 2", G::arcade, 0x76a5af},
    {"arcade-3", C::arcadeLevel, 4, false, "Arcade Level 3", "Reach arcade level 3", G::arcade, 0x93c47d},
    {"arcade-4", C::arcadeLevel, 8, false, "Arcade Level 4", "Reach arcade level 4", G::arcade, 0xffd966},
    {"arcade-5", C::arcadeLevel, 16, false, "Arcade Level 5", "Reach arcade level 5", G::arcade, 0xf6b26b},
    {"arcade-6", C::arcadeLevel, 32, false, "Arcade Level 6", "Reach arcade level 6", G::arcade, 0xe06666},
    {"asteroids-100", C::asteroids, 100, false, "Snacker", "Absorb 100 asteroids in the arcade", G::asteroid, 0xb4a7d6},
    {"asteroids-1000", C::asteroids, 1000, false, "Devourer", "Absorb 1,000 asteroids in the arcade", G::asteroid,
     0x8e7cc3},
    {"asteroids-10000", C::asteroids, 10000, false, "Cosmic Appetite", "Absorb 10,000 asteroids in the arcade",
     G::asteroid, 0x674ea7},
    {"destroy-10", C::othersDestroyed, 10, false, "Skirmisher", "Destroy 10 bodies of other systems", G::target,
     0xea9999},
    {"destroy-100", C::othersDestroyed, 100, false, "Conqueror", "Destroy 100 bodies of other systems", G::target,
     0xcc0000},
    {"first-pull", C::pulls, 1, false, "Tractor", "Pull another system in", G::pull, 0x9fc5e8},
    {"first-push", C::pushes, 1, false, "Repulsor", "Push another system away", G::push, 0xf9cb9c},
    {"centre-destroyed", C::centresDestroyed, 1, false, "Heartbreaker", "Destroy the whole centre of another system",
     G::centre, 0xe06666},
    {"clean-run", C::cleanRuns, 1, false, "Untouched", "Play a run of a minute or more without damage to your centre",
     G::shield, 0xa4c2f4},
    {"run-gp-100", C::runGP, 100, false, "Prospector", "Earn 100 GP in one arcade run", G::coin, 0xffe599},
    {"run-gp-1000", C::runGP, 1000, false, "Gold Rush", "Earn 1,000 GP in one arcade run", G::coin, 0xf1c232},
    // The editor.
    {"first-photo", C::photos, 1, false, "Snapshot", "Take a photo of your system", G::photo, 0xcfe2f3},
    {"first-preset", C::presets, 1, false, "Ready-Made", "Buy a preset system", G::preset, 0xb6d7a8},
    {"all-pages", C::slotPages, kSlotPages, false, "Archivist", "Visit every page of save slots", G::pages, 0xd9d2e9},
    // Hidden until won.
    {"devoured", C::devoured, 1, true, "Nothing Escapes", "Let your black hole swallow a body", G::secret, 0x674ea7},
    {"hour-played", C::secondsPlayed, 3600, true, "Stargazer", "Play for an hour", G::secret, 0x9fc5e8},
    {"big-spender", C::gpSpent, 10000, true, "Big Spender", "Spend 10,000 GP", G::secret, 0xf1c232},
    {"polyglot", C::languages, 3, true, "Polyglot", "Play in all three languages", G::secret, 0x93c47d},
}};
} // namespace

// The answer steers GoalTracker::Count: a total is added to, a best value goes to Reach and only
// replaces a smaller one.
bool IsBestCounter(GoalCounter counter) {
  switch (counter) {
  case C::asteroids:
  case C::othersDestroyed:
  case C::pulls:
  case C::pushes:
  case C::centresDestroyed:
  case C::cleanRuns:
  case C::photos:
  case C::presets:
  case C::devoured:
  case C::secondsPlayed:
  case C::gpSpent:
    return false;
  // A counter not listed above counts as best, so a new total needs its own case. Without it,
  // counting 1 twice would leave the value at 1 instead of 2. arcadeLevel lands here too, which
  // sends Count on to Reach, where the mask test comes first.
  default:
    return true;
  }
}

bool IsMaskCounter(GoalCounter counter) { return counter == C::arcadeLevel; }

bool Reached(const GoalRow& row, std::int64_t value) {
  // A mask has to hold the target's bits; its size says nothing. With levels 1 and 3 played the
  // value is 5: 5 & 4 is 4, so arcade-3 is reached, while 5 & 2 is 0, so arcade-2 is not, although
  // 5 >= 2.
  return IsMaskCounter(row.counter) ? (value & row.target) == row.target : value >= row.target;
}

std::string_view CounterName(GoalCounter counter) {
  const int i = static_cast<int>(counter);
  // GoalCounter::count and any number outside the enum give an empty view instead of a read past
  // the array. The views point at string literals, so they stay valid for the whole run.
  return i >= 0 && i < kGoalCounterCount ? kCounterNames[static_cast<size_t>(i)] : std::string_view();
}

const std::array<GoalRow, 39>& GoalTable() { return kGoals; }

// Compares the text of the ids, not their addresses, so an id read from a file matches. The
// returned pointer leads into the constant table and may be kept.
const GoalRow* FindGoal(std::string_view id) {
  for (const GoalRow& row : kGoals)
    if (id == row.id) return &row;
  return nullptr;
}

} // namespace game
