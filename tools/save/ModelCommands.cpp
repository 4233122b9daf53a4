// new and info: the commands that run the live model headless, as the game would in its editor scene.
#include "tools/save/ModelCommands.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/core/SaveFormat.h"
#include "game/generation/ModelScene.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/RingControl.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/model/SubPlanetControl.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

namespace savetool {
namespace {

// The builders and the asteroid creator of a scene, in the engine's current scene.
void CreateModelWorld() {
  // Both calls put objects into the current scene, so an engine::Engine must already exist; each
  // command constructs one just before.
  game::CreateModelScene();
  engine::CreateObject("AsteroidCreator")->AddComponent<game::AsteroidCreator>();
}

// The body must have its detail: d is used without a test, and the caller below skips bodies whose
// GetDetail() is null.
nlohmann::json Describe(const game::PlanetSystem& p) {
  nlohmann::json body;
  auto d = p.GetDetail();
  body["type"] = static_cast<int>(d->type);
  body["level"] = game::PlanetLevel::GetLevel(p);
  body["size"] = d->size;
  body["mass"] = d->parameter->mass;
  body["HP"] = d->parameter->HP;
  body["PlanetSize"] = p.PlanetSize();
  body["PlanetZoomSize"] = p.PlanetZoomSize();
  body["moons"] = nlohmann::json::array();
  // Empty entries and moons without info are left out, so this array can be shorter than
  // subPlanets.
  for (const auto& moon : p.subPlanets)
    if (moon && moon->info)
      body["moons"].push_back({{"size", moon->info->size},
                               {"revolutionSpeed", moon->info->revolutionSpeed},
                               {"orbitRadius", moon->orbitRadius}});
  body["rings"] = nlohmann::json::array();
  for (const auto& ring : p.rings)
    if (ring) body["rings"].push_back({{"scale", ring->transform().localScale().x}});
  return body;
}

// Goes from orbits to their bodies, each described by the overload above, then adds the system's
// totals and its belts. nlohmann::json sorts object keys by default, so the order of these
// assignments does not show in the output, while the arrays keep the order of the live system.
nlohmann::json Describe(game::SolarSystem& s) {
  nlohmann::json out;
  out["orbits"] = nlohmann::json::array();
  for (const auto& orbit : s.Orbits) {
    // Skipping an empty orbit shifts the later ones forward in the array, so a reader should go by
    // "index" and not by position.
    if (!orbit) continue;
    nlohmann::json o{{"index", orbit->index},
                     {"radius", orbit->detail->radius},
                     {"width", orbit->width},
                     {"revolutionSpeed", orbit->revolutionSpeed},
                     {"bodies", nlohmann::json::array()}};
    for (const auto& body : orbit->planetsDetail)
      if (body && body->GetDetail()) o["bodies"].push_back(Describe(*body));
    out["orbits"].push_back(std::move(o));
  }
  out["TotalMass"] = s.TotalMass();
  out["CentreMass"] = s.CentreMass();
  out["SolarRadius"] = s.SolarRadius();
  out["MainOrbitRadius"] = s.MainOrbitRadius();
  out["mainPlanetLevel"] = s.mainPlanetLevel();
  out["isInitialSolar"] = s.isInitialSolar();
  out["TotalNumberOfPlanet"] = s.TotalNumberOfPlanet();
  out["belts"] = nlohmann::json::array();
  for (const auto& data : s.asteroids) {
    if (!data) continue;
    // A belt record may have no live zone. It is still listed with the amount from its record, and
    // piecesDrawn is then 0.
    const game::AsteroidAreaRotate* zone = s.FindAsteroidZone(data);
    out["belts"].push_back({{"index", data->index},
                            {"planeType", data->planeType},
                            {"radius", data->radius},
                            {"speed", data->speed},
                            {"amount", data->amount},
                            {"piecesDrawn", zone ? zone->drawnPieces() : 0}});
  }
  return out;
}

} // namespace

Run AddNew(CLI::App& app) {
  auto* sub = app.add_subcommand("new", "Write the starter system of a new slot");
  // The option writes through this pointer while the command line is parsed, after AddNew has
  // returned; the lambda's copy keeps the string alive until the command runs.
  auto file = std::make_shared<std::string>();
  sub->add_option("FILE", *file, "save file to write")->required();
  return [file] {
    // Created when the command runs and not when it is registered, so choosing another command
    // starts no engine. It must come before the world and outlive s, which is built inside it.
    engine::Engine e;
    CreateModelWorld();
    game::SolarSystem* s = game::SolarLoader::CreateStarterSolar();
    if (!s) return Failure("new: the starter system could not be built");
    // The live system is turned back into a record tree first, since Write takes records and not
    // live objects.
    const std::string bytes = game::SaveFormat::Write(game::SolarSystem::GenetateSolarSystemData(*s));
    if (!engine::Paths::WriteFileAtomic(*file, bytes)) return Failure(*file + ": cannot be written");
    return 0;
  };
}

Run AddInfo(CLI::App& app) {
  auto* sub = app.add_subcommand("info", "Load a slot into a live system and describe it as JSON");
  auto file = std::make_shared<std::string>();
  sub->add_option("FILE", *file, "save file")->required();
  return [file] {
    std::string bytes;
    // ReadAll has already printed the reason, so calling Failure here would report it twice.
    if (!ReadAll(*file, game::SaveFormat::kMaxFileBytes, bytes)) return 1;
    std::string why;
    const std::optional<game::SolarData> data = game::SaveFormat::Read(bytes, &why);
    if (!data) return Failure(*file + ": not a save file: " + why);
    // The engine starts only once the file has been decoded, so a file that is not a save fails
    // before any world is built.
    engine::Engine e;
    CreateModelWorld();
    game::SolarSystem* s = game::SolarSystem::LoadSolarSystemData(*data);
    if (!s) return Failure(*file + ": the system could not be built");
    // dump(2) indents by two spaces and ends without a newline, hence the one added.
    const std::string json = Describe(*s).dump(2) + "\n";
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
  };
}

} // namespace savetool
