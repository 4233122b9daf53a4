/*
 * Writes the state of a running game as text lines and folds them into one 64-bit number.
 * StateLines walks the active scene and then the persistent one, listing objects first and solar
 * system records after them; StateHash reads the result byte by byte. Order counts in both, so the
 * same objects listed in another order give another hash. When two hashes differ, comparing the
 * lines shows where.
 */
#include "support/StateHash.h"

#include "engine/core/Engine.h"
#include "game/core/SolarDataJson.h"
#include "game/model/SolarSystem.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

namespace testsupport {
namespace {

// Thousandths, as an integer: -0.0004 and 0.0004 both read 0.
long long Milli(float v) { return std::llround(static_cast<double>(v) * 1000.0); }

std::string PathOf(const engine::Object& o) {
  std::string path = o.name();
  // Climbs from the object to its root, putting each parent's name in front. Siblings with the
  // same name share a path and are told apart only by their place in the list.
  for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
  return path;
}

} // namespace

std::vector<std::string> StateLines(engine::Engine& engine) {
  std::vector<std::string> lines;
  engine::RandomGenerator next = engine.random();
  lines.push_back(fmt::format("frame {} random {}", engine.time().frameCount, next.NextU32()));
  for (engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    lines.push_back("scene " + scene->name());
    for (const auto& o : scene->objects()) {
      // A destroyed object can still be in the scene's list, and it is not part of the state.
      if (o->isDestroyed()) continue;
      const engine::Transform& t = o->transform();
      const glm::vec3 p = t.localPosition(), s = t.localScale();
      const glm::quat r = t.localRotation();
      // Numbers are printed in thousandths: a position of (1.5, 0, -0.25) reads "p 1500 0 -250".
      lines.push_back(fmt::format("{} layer {} {} p {} {} {} r {} {} {} {} s {} {} {}", PathOf(*o), o->layer(),
                                  o->activeInHierarchy() ? "on" : "off", Milli(p.x), Milli(p.y), Milli(p.z), Milli(r.x),
                                  Milli(r.y), Milli(r.z), Milli(r.w), Milli(s.x), Milli(s.y), Milli(s.z)));
    }
    for (game::SolarSystem* solar : scene->FindObjectsOfType<game::SolarSystem>(true)) {
      lines.push_back("records of " + PathOf(solar->object()));
      std::istringstream json(game::SolarDataJson::Dump(game::SolarSystem::GenetateSolarSystemData(*solar)));
      for (std::string line; std::getline(json, line);) lines.push_back(line);
    }
  }
  return lines;
}

uint64_t StateHash(const std::vector<std::string>& lines) {
  uint64_t h = 1469598103934665603ull;
  auto add = [&](unsigned char c) {
    h ^= c;
    h *= 1099511628211ull;
  };
  for (const std::string& line : lines) {
    for (char c : line) add(static_cast<unsigned char>(c));
    // The newline keeps line boundaries in the hash: "ab", "c" and "a", "bc" would otherwise feed
    // the same bytes.
    add('\n');
  }
  return h;
}

} // namespace testsupport
