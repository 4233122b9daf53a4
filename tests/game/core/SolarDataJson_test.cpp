// The JSON form of a record tree: it gives back the same save file bytes (floats to the bit, shared records, absent
// and empty lists), and a tree a person got wrong is refused with the place of the mistake.
#include "game/core/SaveFormat.h"
#include "game/core/SolarDataJson.h"
#include "tests/interop/SampleTrees.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

TEST(SolarDataJson, GivesBackTheSameSaveFile) {
  for (const char* name : sample::kTreeNames) {
    const SolarData tree = sample::Tree(name);
    std::string why;
    const std::optional<SolarData> parsed = SolarDataJson::Parse(SolarDataJson::Dump(tree), &why);
    ASSERT_TRUE(parsed) << name << ": " << why;
    EXPECT_TRUE(SaveFormat::Write(*parsed) == SaveFormat::Write(tree)) << name;
  }
}

TEST(SolarDataJson, PrintsFloatsThatReadBackToTheSameBits) {
  const std::string json = SolarDataJson::Dump(sample::Tree("kinds"));
  for (const char* text : {"\"NaN:0x7fc00001\"", "\"-Infinity\"", "-0.0", "1e-40", "3.4028235e+38", "-3.625"})
    EXPECT_NE(json.find(text), std::string::npos) << text;
}

TEST(SolarDataJson, RefusesTreesWithTheirPlace) {
  const std::string orbit =
      R"({"$type": "OrbitDetail", "numberOfSlot": 1, "direction": 0, "radius": 1.5, "axis": {"x": 0, "y": 0, "z": 0}})";
  auto root = [&](const std::string& orbits, const std::string& planets, const std::string& rest = "") {
    return R"({"$type": "SolarData", "orbits": [)" + orbits + R"(], "orbitPlanets": [)" + planets +
           R"(], "asteroids": null)" + rest + "}";
  };
  const std::string sun = R"({"$type": "SunDetail", "$id": 4, "type": 0, "size": 1, "axis": {"x": 0, "y": 0, "z": 0},
      "selfRotateSpeed": 0, "shapeFixed": 0, "parameter": {"$type": "GameParameter", "mass": 5, "HP": 5,
      "AbsorbIndex": 0, "FormingType": 0, "lifeLevel": 0}, "rings": null, "subPlanets": [], "asteroids": null,
      "color": 0})";
  ASSERT_TRUE(SolarDataJson::Parse(root(orbit, "[" + sun + ", {\"$ref\": 4}]")));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "not valid JSON"},
      {root(orbit, "[]", ", \"extra\": 1"), "top: has keys that are not fields"},
      {root(R"({"$type": "OrbitDetail"})", "[]"), "orbits[0].numberOfSlot: is missing"},
      {root(orbit, "[]").replace(root(orbit, "[]").find("1.5"), 3, "\"far\""), "orbits[0].radius: is not a number"},
      {root(orbit, "[]").replace(root(orbit, "[]").find("\"numberOfSlot\": 1"), 17, "\"numberOfSlot\": 3000000000"),
       "orbits[0].numberOfSlot: is not a 32-bit integer"},
      // Regression: an unsigned 64-bit value used to wrap to a small signed one (this one to -1) and be accepted.
      {root(orbit, "[]")
           .replace(root(orbit, "[]").find("\"numberOfSlot\": 1"), 17, "\"numberOfSlot\": 18446744073709551615"),
       "orbits[0].numberOfSlot: is not a 32-bit integer"},
      {root(orbit, ""), "orbitPlanets: must be as long as orbits"},
      {root(orbit, "[null]"), "orbitPlanets[0][0]: must not be null"},
      {root(orbit, R"([{"$type": "PlanetDetail"}])"), "orbitPlanets[0][0].$type: must be one of the six body kinds"},
      {root(orbit, R"([{"$ref": 9}])"), "orbitPlanets[0][0].$ref: refers to no earlier $id"},
      {root(orbit, "[" + sun + ", " + sun + "]"), "orbitPlanets[0][1].$id: is used twice"},
      {root(R"({"$ref": 4})", "[" + sun + "]"), "orbits[0].$ref: refers to no earlier $id"},
  };
  for (const auto& [json, message] : cases) {
    std::string why;
    EXPECT_FALSE(SolarDataJson::Parse(json, &why)) << message;
    EXPECT_NE(why.find(message), std::string::npos) << "expected \"" << message << "\", got \"" << why << "\"";
  }
}

// orbalune-save write used to write files the reader then refused (120,000 orbits gave a 130 MB file, "array length
// 120000 out of bounds"). The parser applies the reader's bounds and names the field; a tree at the bounds writes a
// file that reads.
TEST(SolarDataJson, TreesBeyondTheReadersBoundsAreRefusedWithTheirPlace) {
  const std::string orbit =
      R"({"$type": "OrbitDetail", "$id": 1, "numberOfSlot": 1, "direction": 0, "radius": 1.5,
          "axis": {"x": 0, "y": 0, "z": 0}})";
  const std::string sun = R"({"$type": "SunDetail", "$id": 2, "type": 0, "size": 1, "axis": {"x": 0, "y": 0, "z": 0},
      "selfRotateSpeed": 0, "shapeFixed": 0, "parameter": {"$type": "GameParameter", "mass": 5, "HP": 5,
      "AbsorbIndex": 0, "FormingType": 0, "lifeLevel": 0}, "rings": null, "subPlanets": [], "asteroids": null,
      "color": 0})";
  const std::string zone = R"({"$type": "AsteroidData", "$id": 3, "axis": {"x": 0, "y": 0, "z": 0}, "index": 0,
      "planeType": 0, "radius": 1, "speed": 1, "amount": 1, "mass": 1, "targetMass": 1, "growing": 0})";
  // n items: the first is `first`, the others references to its id.
  auto many = [](const std::string& first, int id, std::size_t n) {
    std::string out = "[" + first;
    for (std::size_t i = 1; i < n; ++i) out += ",{\"$ref\":" + std::to_string(id) + "}";
    return out + "]";
  };
  auto root = [&](std::size_t orbits, const std::string& planetsList, const std::string& asteroids) {
    std::string planets = "[";
    for (std::size_t i = 0; i < orbits; ++i) planets += (i ? "," : "") + planetsList;
    return R"({"$type": "SolarData", "orbits": )" + many(orbit, 1, orbits) + R"(, "orbitPlanets": )" + planets +
           R"(], "asteroids": )" + asteroids + "}";
  };
  const std::size_t cap = SaveFormat::kMaxItems;
  struct Case {
    const char* name;
    std::string json;
    const char* message; // empty: the tree parses, writes and reads back
  };
  // 65,536 orbits whose body lists hold 17 bodies each (one star, the rest references to it): a backing array of 32
  // per list, 35 values a list, about 2.3 million values in all, past the 2,097,152 a save holds.
  auto seventeenEach = [&] {
    std::string refs;
    for (int i = 1; i < 17; ++i) refs += R"(,{"$ref":2})";
    std::string planets = "[[" + sun + refs + "]";
    for (std::size_t i = 1; i < cap; ++i) planets += R"(,[{"$ref":2})" + refs + "]";
    return R"({"$type": "SolarData", "orbits": )" + many(orbit, 1, cap) + R"(, "orbitPlanets": )" + planets +
           R"(], "asteroids": null})";
  };
  const std::vector<Case> cases = {
      {"orbits at the bound", root(cap, "[]", "null"), ""},
      {"orbits past the bound", root(cap + 1, "[]", "null"), "orbits: has 65537 items, more than a save holds (65536)"},
      {"zones at the bound", root(1, "[]", many(zone, 3, cap)), ""},
      {"zones past the bound", root(1, "[]", many(zone, 3, cap + 1)), "asteroids: has 65537 items"},
      {"bodies of one orbit past the bound", root(1, many(sun, 2, cap + 1), "null"),
       "orbitPlanets[0]: has 65537 items"},
      {"values past the bound", seventeenEach(), "the tree has more values than a save holds (2097152)"},
      {"an id beyond 64-bit signed range",
       root(1, "[]", "null").replace(root(1, "[]", "null").find("\"$id\": 1"), 8, "\"$id\": 18446744073709551615"),
       "orbits[0].$id: is not an integer"},
      {"a reference beyond 64-bit signed range",
       root(2, "[]", "null").replace(root(2, "[]", "null").find("\"$ref\":1"), 8, "\"$ref\":18446744073709551615"),
       "orbits[1].$ref: refers to no earlier $id"},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<SolarData> parsed = SolarDataJson::Parse(c.json, &why);
    if (*c.message == '\0') {
      ASSERT_TRUE(parsed) << c.name << ": " << why;
      EXPECT_TRUE(SaveFormat::Read(SaveFormat::Write(*parsed), &why)) << c.name << ": " << why;
    } else {
      EXPECT_FALSE(parsed) << c.name;
      EXPECT_NE(why.find(c.message), std::string::npos) << c.name << ": " << why;
    }
  }
}

} // namespace
