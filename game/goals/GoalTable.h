#pragma once
// The player's goals: every achievement of the game in one table. Each row names the counter it reads, the number
// that counter must reach, whether it stays hidden until won, the localisation keys of its name and one-line
// description, and the picture its icon is painted with. Counters are raised by what the game already does (a body
// grows, an arcade visit reaches a level, a photo is written); a row never adds a rule of play. Plain constant data.
#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// What the goals count. "best" counters keep the highest value seen (a system of 12 orbits, a body at level 23);
// "total" counters add up over every visit and session (asteroids absorbed, bodies destroyed).
enum class GoalCounter : int {
  planets,          // best: rock and gas planets in one system
  stars,            // best: stars in one system
  ringedGas,        // best: gas giants with a ring in one system
  moons,            // best: moons in one system
  bodyLevel,        // best: level of one body
  neutrons,         // best: neutron stars in one system
  blackHoles,       // best: black holes in one system
  orbits,           // best: orbits of one system
  centreStars,      // best: stars sharing the centre of a system
  kinds,            // best: kinds of body in one system (of GoalKinds::kCount)
  arcadeLevel,      // levels: bit n - 1 set once arcade level n (1..6) has been played
  asteroids,        // total: asteroids the player's bodies absorbed in the arcade
  othersDestroyed,  // total: bodies of other systems destroyed in the arcade
  pulls,            // total: pulls of another system that took hold
  pushes,           // total: pushes of another system that took hold
  centresDestroyed, // total: other systems whose whole centre was destroyed
  cleanRuns,        // total: arcade visits of a minute or more whose centre took no damage
  runGP,            // best: GP earned in one arcade visit
  photos,           // total: photos written to the gallery
  presets,          // total: presets bought in the store
  slotPages,        // best: pages of four save slots shown (of kSlotPages)
  devoured,         // total: bodies the player's black holes swallowed in the arcade
  secondsPlayed,    // total: seconds the game ran
  gpSpent,          // total: GP spent
  languages,        // best: languages the game was shown in (of 3)
  count
};
inline constexpr int kGoalCounterCount = static_cast<int>(GoalCounter::count);

// Whether a counter keeps its highest value (true) or adds up (false).
bool IsBestCounter(GoalCounter counter);
// Whether a counter is a set of bits, each a thing done once (the arcade levels played); its rows' targets are the
// bits they need, and a value reached adds its bits.
bool IsMaskCounter(GoalCounter counter);
// The counter's name in the stored record ("planets", "bodyLevel"); one word, never translated.
std::string_view CounterName(GoalCounter counter);

// The kinds of body the "every kind" goal asks for in one system: star, gas, rock, forming body, neutron star, black
// hole, moon.
struct GoalKinds {
  static constexpr int kCount = 7;
};
// Slots 0..99 shown four to a page; a one-box page counts as the page of four that holds its slot.
inline constexpr int kSlotPages = 25;

// The shape an icon is painted with (GoalIcons).
enum class GoalGlyph : int {
  planet,
  star,
  ring,
  moon,
  level,
  neutron,
  blackHole,
  orbits,
  twinStar,
  kinds,
  arcade,
  asteroid,
  target,
  pull,
  push,
  centre,
  shield,
  coin,
  photo,
  preset,
  pages,
  secret
};

struct GoalRow {
  const char* id; // stored name of a won goal; never changes once shipped
  GoalCounter counter;
  std::int64_t target; // the counter's value that wins the goal (>= 1)
  bool hidden;         // shown as "???" until won
  const char* nameKey; // localisation key of the name
  const char* descKey; // localisation key of the one-line description
  GoalGlyph glyph;
  std::uint32_t tint; // 0xRRGGBB of the icon's main colour
};

// Every goal, in the order the panel lists them when no other order applies.
const std::array<GoalRow, 39>& GoalTable();
// The row of a stored id; nullptr for an unknown one.
const GoalRow* FindGoal(std::string_view id);
// Whether the row shows a progress count (a target above 1).
inline bool HasProgress(const GoalRow& row) { return row.target > 1 && !IsMaskCounter(row.counter); }
// Whether a counter's value meets the row's target.
bool Reached(const GoalRow& row, std::int64_t value);

} // namespace game
