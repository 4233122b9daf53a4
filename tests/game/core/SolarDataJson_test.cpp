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

} // namespace
