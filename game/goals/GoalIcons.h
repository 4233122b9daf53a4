#pragma once
// The goals' icons, painted by the game's own pixel kit: a round badge with a rim in the goal's colour and its
// glyph (a planet, a ringed giant, a pull arrow...). Each icon is a texture of the texture library named
// IconTexture(row) ("goals/" + id), painted the first time a toast or the panel asks for it; a hidden goal not yet
// won shows the one "goals/hidden" badge. Pure and repeatable: the same row gives the same bytes.
#include "game/goals/GoalTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct GoalIcons {
  static constexpr int kSize = 64; // pixels on a side

  // RGBA8, straight alpha, rows from the bottom: the icon of a glyph in a colour (0xRRGGBB).
  static std::vector<std::uint8_t> Paint(GoalGlyph glyph, std::uint32_t tint, int size = kSize);
  static std::string IconTexture(const GoalRow& row) { return std::string("goals/") + row.id; }
  static constexpr const char* kHiddenTexture = "goals/hidden";
  // Paints the icon into the texture library unless it is there already; returns its texture name.
  static std::string Ensure(const GoalRow& row);
  static std::string EnsureHidden();
};

} // namespace game
