#pragma once
// A record tree as JSON, for players, modders and tests looking into save files (orbalune-save). Class records are
// objects with "$type" (the class name without its container: "SunDetail", "OrbitDetail") and their fields under
// their field names; a body's type is its integer; Axis and PlanetColor are plain objects of their fields; lists and
// arrays are arrays; null is null. A record met a second time is {"$ref": N}, its first occurrence carries "$id": N.
// Floats are printed so that they read back to the same 32-bit value; values JSON has no number for are strings:
// "Infinity", "-Infinity" and "NaN:0x7fc00000" (the bits).
#include "game/core/SolarData.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class SolarDataJson {
public:
  // Indented JSON of the tree, ending in a newline.
  static std::string Dump(const SolarData& data);
  // The tree of such JSON; lists come back as if built by appending. Every field is required and no other key is
  // allowed. On failure returns nothing and sets error to what and where (a JSON path such as orbits[2].radius).
  static std::optional<SolarData> Parse(std::string_view text, std::string* error = nullptr);
};

} // namespace game
