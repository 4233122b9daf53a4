#pragma once
// The ranges the game's content tables draw from (recipes, levels): a range of reals [min, max] or of whole numbers
// int [min, max), drawn through engine::Random only when it is a range at all, so that a fixed value in a table
// costs no draw.
#include "engine/core/Random.h"

namespace game {

// [min, max] of reals; the fixed value min when max is not above it.
struct RealRange {
  float min = 0.0f;
  float max = 0.0f;
  constexpr bool drawn() const { return max > min; }
};

// int [min, max) of whole numbers; the fixed value min when max is not above it.
struct WholeRange {
  int min = 0;
  int max = 0;
  constexpr bool drawn() const { return max > min; }
};

// The value of a range: a draw when it is one, else its fixed value (no draw).
inline float Draw(const RealRange& r) { return r.drawn() ? engine::Random::Range(r.min, r.max) : r.min; }
inline int Draw(const WholeRange& r) { return r.drawn() ? engine::Random::Range(r.min, r.max) : r.min; }

} // namespace game
