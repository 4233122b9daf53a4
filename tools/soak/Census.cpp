#include "tools/soak/Census.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameLevel.h"
#include "game/arcade/GameUIControl.h"
#include "game/contact/BufferControl.h"
#include "uikit/UIWidget.h"

#include <malloc.h>
#include <sys/resource.h>

#include <fstream>
#include <memory>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
#define ORBALUNE_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBALUNE_SOAK_ASAN 1
#endif
#endif
#ifdef ORBALUNE_SOAK_ASAN
// The sanitizer's allocator keeps its own books (glibc's malloc statistics see nothing under it); GCC ships no
// header for this part of its interface.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {

namespace {

// Components of one kind among a list of components.
template <typename T> int64_t Kind(const std::vector<std::unique_ptr<engine::Component>>& components) {
  int64_t n = 0;
  for (const auto& c : components)
    if (dynamic_cast<const T*>(c.get())) ++n;
  return n;
}

// What the pool's idle copies are made of: every object under the pool places and its components by kind.
struct PoolContent {
  int64_t objects = 0, components = 0, meshes = 0, sprites = 0, lines = 0, particles = 0, lights = 0, widgets = 0;
  void Add(const engine::Object& o) {
    ++objects;
    const auto& list = o.components();
    components += static_cast<int64_t>(list.size());
    meshes += Kind<engine::MeshRenderer>(list);
    sprites += Kind<engine::SpriteRenderer>(list);
    lines += Kind<engine::LineRenderer>(list);
    particles += Kind<engine::ParticleSystem>(list);
    lights += Kind<engine::Light>(list);
    widgets += Kind<uikit::UIWidget>(list);
    for (const engine::Transform* child : o.transform().children()) Add(child->object());
  }
};

int64_t Components(const engine::Scene& scene) {
  int64_t n = 0;
  for (const auto& o : scene.objects()) n += static_cast<int64_t>(o->components().size());
  return n;
}

} // namespace

int64_t Counts::Get(const std::string& name) const {
  for (const Count& c : values)
    if (c.name == name) return c.value;
  return 0;
}

std::map<std::string, PoolCount> TakePoolCensus(engine::Engine& engine) {
  std::map<std::string, PoolCount> pools;
  game::BufferControl* pool = game::BufferControl::share();
  if (!pool) return pools;
  for (const auto& [name, place] : pool->buffer) pools[name].idle = place ? place->transform().childCount() : 0;
  // Copies in use: the objects of the template's name in the scene (a taken copy keeps its template's name), less
  // the idle ones; the pool places themselves bear the names too.
  for (const auto& o : engine.activeScene().objects()) {
    if (o->isDestroyed() || o->transform().parent() == &pool->transform()) continue;
    auto it = pools.find(o->name());
    if (it != pools.end()) ++it->second.inUse;
  }
  for (auto& [name, count] : pools) count.inUse -= count.idle;
  return pools;
}

Counts TakeCensus(engine::Engine& engine) {
  Counts c;
  auto put = [&c](const char* name, int64_t value, bool bounded = true) { c.values.push_back({name, value, bounded}); };
  auto size = [](size_t n) { return static_cast<int64_t>(n); };
  const engine::Scene& scene = engine.activeScene();
  const engine::Scene& kept = engine.persistentScene();

  // The pool: its idle copies and what they are made of.
  c.pools = TakePoolCensus(engine);
  PoolContent idle;
  if (game::BufferControl* pool = game::BufferControl::share())
    for (const auto& [name, place] : pool->buffer)
      if (place)
        for (const engine::Transform* copy : place->transform().children()) idle.Add(copy->object());

  const int64_t objects = size(scene.objectCount()) + size(kept.objectCount());
  const int64_t components = Components(scene) + Components(kept);
  put("objects", objects, false);
  put("objects outside the pool", objects - idle.objects);
  put("components outside the pool", components - idle.components);
  put("routines", size(engine.routines().count()));
  put("colliders", size(engine.physics().colliderCount())); // active ones only: idle copies leave the world
  put("rigid bodies", size(engine.physics().bodyCount()));
  put("mesh renderers outside", size(engine::MeshRenderer::All().size()) - idle.meshes);
  put("sprite renderers outside", size(engine::SpriteRenderer::All().size()) - idle.sprites);
  put("line renderers outside", size(engine::LineRenderer::All().size()) - idle.lines);
  put("particle systems outside", size(engine::ParticleSystem::All().size()) - idle.particles);
  put("lights outside", size(engine::Light::All().size()) - idle.lights);
  put("widgets outside", size(uikit::UIWidget::All().size()) - idle.widgets);
  put("cameras", size(engine::Camera::All().size()));
  put("textures", size(engine::TextureLibrary::Shared().size()));

  // The arcade's own lists; all zero outside the arcade (between two visits, in the editor).
  game::GameControl* control = game::GameControl::share();
  game::GameLevel* level = control ? control->gameLevel.get() : nullptr;
  game::GameUIControl* display = control ? control->controlUI.get() : nullptr;
  engine::Object* others = control ? control->otherSolars.get() : nullptr;
  put("asteroids in play", level ? level->NumberOfAsteroid() : 0);
  put("other systems", others ? others->transform().childCount() : 0);
  put("radar pointers", level ? size(level->radar.size()) : 0);
  put("life labels", display ? size(display->lifeLabels.size()) : 0);

  put("pool places", size(c.pools.size()));
  int64_t copies = 0;
  for (const auto& [name, count] : c.pools) copies += count.idle;
  put("pooled idle copies", copies, false);
  return c;
}

Memory ReadMemory() {
  Memory m;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string key;
    int64_t kb = 0;
    fields >> key >> kb;
    if (key == "VmRSS:") m.residentKb = kb;
    if (key == "VmHWM:") m.peakResidentKb = kb;
  }
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0 && usage.ru_maxrss > m.peakResidentKb) m.peakResidentKb = usage.ru_maxrss;
#ifdef ORBALUNE_SOAK_ASAN
  m.heapBytes = static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  m.heapBytes = static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
  return m;
}

} // namespace soak
