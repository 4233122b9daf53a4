// The table of body kinds: each PlanetType of a main body makes the record class .NET names for it, finds its kind
// from a record and from a class name, and no other type or name is a kind.
#include "game/core/RecordSchema.h"
#include "game/core/SaveFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace game;
using namespace game::GameDefine;

TEST(RecordSchema, EachBodyTypeMakesItsOwnClass) {
  const std::vector<std::pair<PlanetType, std::string>> kinds = {
      {PlanetType::sun, "SunDetail"},         {PlanetType::gas, "GasPlanetDetail"},
      {PlanetType::rock, "RockPlanetDetail"}, {PlanetType::formingPlanet, "FormingPlanetDetail"},
      {PlanetType::neutron, "NeutronDetail"}, {PlanetType::blackhole, "BlackHoleDetail"},
  };
  for (const auto& [type, name] : kinds) {
    const auto body = NewBody(type);
    ASSERT_NE(body, nullptr) << name;
    EXPECT_EQ(body->type, type) << name;
    ASSERT_NE(body->parameter, nullptr) << name;
    std::string found;
    EXPECT_TRUE(WithBodyKind(*body, [&](const auto& kind, const auto&) {
      EXPECT_EQ(kind.type, type);
      found = kind.name;
    }));
    EXPECT_EQ(found, name);
    PlanetType named = PlanetType::subPlanet;
    EXPECT_TRUE(WithBodyKindNamed(name, [&](const auto& kind) { named = kind.type; }));
    EXPECT_EQ(named, type) << name;
    // The class survives a save: the file names it, and it reads back as the same class.
    SolarData tree(1);
    tree.orbits[0] = std::make_shared<OrbitDetail>();
    tree.orbitPlanets[0].push_back(body);
    const std::string bytes = SaveFormat::Write(tree);
    EXPECT_NE(bytes.find("GameDefine+" + name), std::string::npos) << name;
    const std::optional<SolarData> read = SaveFormat::Read(bytes);
    ASSERT_TRUE(read) << name;
    found.clear();
    WithBodyKind(*read->orbitPlanets[0][0], [&](const auto& kind, const auto&) { found = kind.name; });
    EXPECT_EQ(found, name);
  }
}

TEST(RecordSchema, OtherTypesAndNamesAreNoBodyKind) {
  for (int type : {6, 7, -1, 1000}) EXPECT_EQ(NewBody(static_cast<PlanetType>(type)), nullptr) << type;
  for (const char* name : {"MainPlanetDetail", "PlanetDetail", "SubPlanetDetail", "GameDefine+SunDetail", "sun", ""})
    EXPECT_FALSE(WithBodyKindNamed(name, [](const auto&) {})) << name;
  const MainPlanetDetail bare;
  EXPECT_FALSE(WithBodyKind(bare, [](const auto&, const auto&) {}));
}

} // namespace
