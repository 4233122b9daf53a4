/*
 * Turns one camera's view of the scene into an ordered list of draw commands, with the vertices,
 * indices and per-copy data they point into. Build collects the lights first, then the meshes and
 * the blended items, sorts both lists, and emits the opaque meshes, the blended items and, if
 * asked, the UI in that order. Meshes that agree in their key and whose lights fit one set share
 * an instanced command, while sprites, particles, lines, glows and widgets are written as
 * triangles into one open batch, which ends when the state changes. Commands refer to the shared
 * arrays by offset, so the arrays must stay as they are until the commands have been drawn.
 * DrawResources supplies the programs, GPU meshes and textures.
 */
#include "render/DrawList.h"

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "render/GpuCache.h"
#include "render/ShaderLibrary.h"
#include "uikit/UIWidget.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

namespace render {
namespace {

using engine::BlendMode;

constexpr uint64_t kFnvBasis = 1469598103934665603ull, kFnvPrime = 1099511628211ull;

// The renderer's own shaders, by the kind of thing drawn: "Standard" for meshes (and anything whose shader does not
// build), "Sprite", "Particle" and "Line" for those renderers without a shader of their own, "Glow" for point lights,
// "UI" and "Text" for the UI kit's widgets.
const std::string kStandard = "Standard";

// A mesh's radius in world units, taken as that of a sphere of radius 0.5 in its space (halos follow it).
float WorldRadius(const engine::Transform& t) {
  // The largest axis decides, so a scale of (2, -6, 4) gives a radius of 3; abs keeps a mirrored
  // axis from counting as small.
  const glm::vec3 s = glm::abs(t.lossyScale());
  return 0.5f * std::max({s.x, s.y, s.z});
}

// The room is what the instanced program takes, capped by the set's own size, or 4 where there is
// no instanced program or it takes no lights. In that last case MakeKey gives the objects no
// lights, so the set stays empty.
LightSet EmptyLightSet(const ShaderProgram* p) {
  LightSet set;
  set.most =
      p && p->instanced && p->instanced->pointLights > 0 ? std::min(p->instanced->pointLights, LightSet::kMost) : 4;
  return set;
}

// Adds an object's lights to the set; false (the set as it was) when they would not fit.
bool AddLights(LightSet& set, const MeshDraw& d) {
  // Works on a copy, so a failure halfway leaves the caller's set untouched. With room for 4 and
  // {1, 3} held, an object lit by {3, 5} makes it {1, 3, 5}; one lit by {0, 2} then fits 0 but not
  // 2, and the set stays {1, 3, 5}.
  LightSet next = set;
  for (int i = 0; i < d.lightCount; ++i) {
    const int l = d.lights[static_cast<size_t>(i)];
    if (std::find(next.index.begin(), next.index.begin() + next.count, l) != next.index.begin() + next.count) continue;
    if (next.count == next.most) return false;
    next.index[static_cast<size_t>(next.count++)] = l;
  }
  set = next;
  return true;
}

} // namespace

// The six planes of the view volume in world space, pointing inwards: a point inside has a
// distance of zero or more from each.
struct DrawList::Frustum {
  std::array<glm::vec4, 6> planes;
  explicit Frustum(const glm::mat4& m) {
    // glm stores columns, so the transpose makes t[i] row i of the matrix. The clip test -w <= x
    // <= w then becomes row 3 plus or minus row 0, and likewise for y and z.
    const glm::mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Unit normals make the plane distances world units, which Visible needs to compare them with
    // a radius.
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool Visible(const engine::Bounds& b) const {
    // Tests the sphere around the box: extents of (3, 4, 0) give a radius of 5, and the box is
    // rejected once its centre lies more than 5 units outside one plane. Near the corners of the
    // volume something just out of view can still pass, which costs a draw but loses nothing.
    const float r = glm::length(b.extents);
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), b.center) + p.w < -r) return false;
    return true;
  }
};

// Asks whether the material lists the property, whatever its value: a texture slot counts even
// with no texture in it. MakeKey and SameParameters use it for the presence flags, where "not set"
// must differ from "set to the fallback".
bool MaterialSets(const engine::Material* m, int property) {
  if (!m) return false;
  for (const auto& v : m->vectors())
    if (v.id == property) return true;
  for (const auto& f : m->floats())
    if (f.id == property) return true;
  for (const auto& t : m->textures())
    if (t.id == property) return true;
  return false;
}

// Starts from the uniform's fallback and lets the material override it. For a texture's scale and
// offset, xy is the scale and zw the offset. A vector wins over a float of the same id, and a
// float fills all four components (0.5 becomes 0.5, 0.5, 0.5, 0.5), so a caller may copy however
// many components it needs.
glm::vec4 ParameterValue(const MaterialUniform& u, const engine::Material* m) {
  glm::vec4 v = u.fallback;
  if (!m) return v;
  if (u.stProperty >= 0) {
    for (const auto& slot : m->textures())
      if (slot.id == u.stProperty) v = glm::vec4(slot.scale, slot.offset);
    return v;
  }
  for (const auto& f : m->vectors())
    if (f.id == u.property) return f.value;
  for (const auto& f : m->floats())
    if (f.id == u.property) v = glm::vec4(f.value);
  return v;
}

// The order of the steps matters. The camera values come first because depths, detail levels and
// billboards use them, and the lights come before the meshes because MakeKey picks from lights_.
// Clearing the vectors keeps their storage for the next call.
void DrawList::Build(const engine::Camera& cam, const Options& options, DrawResources& resources) {
  resources_ = &resources;
  commands_.clear();
  meshes_.clear();
  blended_.clear();
  keys_.clear();
  vertices_.clear();
  indices_.clear();
  instanceData_.clear();
  culled_ = 0;
  batchOpen_ = false;

  view_ = cam.worldToCameraMatrix();
  proj_ = cam.projectionMatrix();
  viewProj_ = proj_ * view_;
  cameraPosition_ = cam.transform().position();
  // The rows of the view's rotation are the camera's axes in world space; glm indexes by column
  // first, hence [0][0], [1][0], [2][0] for one row.
  cameraRight_ = glm::vec3(view_[0][0], view_[1][0], view_[2][0]);
  cameraUp_ = glm::vec3(view_[0][1], view_[1][1], view_[2][1]);
  cameraForward_ = glm::vec3(view_[0][2], view_[1][2], view_[2][2]);
  orthographic_ = cam.orthographic();
  // Pixels that one world unit covers at depth 1 in a perspective view, or at any depth in an
  // orthographic one. A 90 degree vertical field has proj_[1][1] = 1, so a viewport 1080 high
  // gives 540; MeshFor divides by the depth.
  pixelScale_ = 0.5f * proj_[1][1] * static_cast<float>(options.viewportHeight);
  CollectLights(cam);
  const Frustum frustum(viewProj_);
  CollectMeshes(cam, frustum);
  CollectBlended(cam, frustum);

  // Opaque: by shader (fewer program changes), objects that can share a call together, then front to back.
  std::sort(meshes_.begin(), meshes_.end(), [](const MeshDraw& a, const MeshDraw& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.program != b.program) return a.program < b.program;
    if (a.keyHash != b.keyHash) return a.keyHash < b.keyHash;
    if (a.lightHash != b.lightHash) return a.lightHash < b.lightHash;
    return a.depth < b.depth;
  });
  // True keeps opaque meshes of different queues in separate calls.
  GroupMeshes(0, meshes_.size(), true);

  // Far to near within a queue and sorting order. The serial settles equal depths, so overlapping
  // items do not swap places with the order they were collected in.
  std::stable_sort(blended_.begin(), blended_.end(), [](const BlendItem& a, const BlendItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.serial < b.serial;
  });
  // Must run between the sort and PlanBlended: it needs the queues in sequence, and PlanBlended
  // merges only neighbours.
  GroupAdditive();
  PlanBlended();
  if (options.ui) PlanUI(cam);
}

// Gathers the point lights this camera's layers admit. Light numbers elsewhere (MeshDraw::lights,
// LightSet::index) are positions in lights_, so they hold only until the next Build. The w of
// colorRange is the range, which PickLights reads.
void DrawList::CollectLights(const engine::Camera& cam) {
  lights_.clear();
  for (engine::Light* l : engine::Light::All()) {
    if (!l->isActiveAndEnabled() || l->type() != engine::LightType::Point || !cam.DrawsLayer(l->object().layer()))
      continue;
    lights_.push_back({l->transform().position(), glm::vec4(glm::vec3(l->color()) * l->intensity(), l->range())});
  }
}

float DrawList::DepthOf(const glm::vec3& p) const {
  // Distance along the view axis for orthographic views, from the eye for perspective ones.
  return orthographic_ ? glm::dot(p - cameraPosition_, cameraForward_) : glm::distance(p, cameraPosition_);
}

// Opaque meshes are described at once, since their sort needs the key. Transparent ones are only
// noted by depth and described in PlanBlended, once their drawing order is known. A mesh outside
// the view is dropped together with its halo.
void DrawList::CollectMeshes(const engine::Camera& cam, const Frustum& frustum) {
  for (engine::MeshRenderer* m : engine::MeshRenderer::All()) {
    if (!m->isVisible() || !cam.DrawsLayer(m->object().layer())) continue;
    const auto& mat = m->sharedMaterial();
    const auto mesh = m->drawnMesh();
    if (!mesh || mesh->indices().empty()) continue;
    const engine::Bounds b = m->worldBounds();
    if (!frustum.Visible(b)) {
      ++culled_;
      continue;
    }
    const ShaderProgram* program = resources_->Program(mat ? mat->shader() : kStandard);
    if (m->renderQueue() < engine::kQueueTransparent) {
      MeshDraw d = Describe(*m, b, program);
      if (!d.mesh) continue;
      d.depth = DepthOf(b.center);
      meshes_.push_back(d);
    } else {
      BlendItem it;
      it.kind = BlendItem::Kind::Mesh;
      it.queue = m->renderQueue();
      it.order = m->sortingOrder();
      it.depth = DepthOf(b.center);
      it.serial = m->serial();
      it.renderer = m;
      blended_.push_back(it);
    }
    // A halo the mesh's shader asks for (stars shine), drawn with the mesh's material.
    if (program && !program->traits.halo.empty()) {
      BlendItem g;
      g.kind = BlendItem::Kind::Glow;
      g.program = resources_->Program(program->traits.halo);
      g.material = mat.get();
      const float radius = WorldRadius(m->transform());
      g.position = m->transform().position();
      g.size = radius * program->traits.haloSize;
      // Sorts the halo as if it lay at the near side of the mesh: a radius of 2 at distance 10
      // gives depth 8, so it comes after an item at depth 9 in the far to near order.
      g.depth = DepthOf(m->transform().position()) - radius;
      g.queue = engine::kQueueTransparent;
      g.serial = m->serial();
      blended_.push_back(g);
    }
  }
}

void DrawList::CollectBlended(const engine::Camera& cam, const Frustum& frustum) {
  auto addBlended = [&](engine::Renderer* r, BlendItem::Kind kind) {
    if (!r->isVisible() || !cam.DrawsLayer(r->object().layer())) return;
    const engine::Bounds b = r->worldBounds();
    // Lines skip the view test and so do not add to culled_.
    if (kind != BlendItem::Kind::Line && !frustum.Visible(b)) {
      ++culled_;
      return;
    }
    BlendItem it;
    it.kind = kind;
    // Without a material there is no queue to take, so the item joins the transparent ones.
    it.queue = r->sharedMaterial() ? r->renderQueue() : engine::kQueueTransparent;
    it.order = r->sortingOrder();
    it.depth = DepthOf(b.center);
    it.serial = r->serial();
    it.renderer = r;
    blended_.push_back(it);
  };
  for (engine::SpriteRenderer* s : engine::SpriteRenderer::All()) addBlended(s, BlendItem::Kind::Sprite);
  for (engine::ParticleSystem* p : engine::ParticleSystem::All())
    if (p->particleCount() > 0) addBlended(p, BlendItem::Kind::Particles);
  for (engine::LineRenderer* l : engine::LineRenderer::All()) addBlended(l, BlendItem::Kind::Line);
  const ShaderProgram* glow = nullptr;
  for (engine::Light* l : engine::Light::All()) {
    if (!l->isActiveAndEnabled() || l->type() != engine::LightType::Point || !cam.DrawsLayer(l->object().layer()))
      continue;
    if (!glow) glow = resources_->Program("Glow");
    BlendItem g;
    g.kind = BlendItem::Kind::Glow;
    g.program = glow;
    g.position = l->transform().position();
    // The full width of the quad; PlanBlended halves it. A range of 10 gives 9 units, and the
    // floor of 0.01 keeps a light without range from making an empty quad.
    g.size = std::max(l->range(), 0.01f) * 0.9f;
    g.color = glm::vec4(glm::vec3(l->color()), std::min(1.0f, 0.45f * l->intensity()));
    g.depth = DepthOf(g.position);
    g.serial = l->serial();
    blended_.push_back(g);
  }
}

// The mesh may come back null. CollectMeshes drops such an entry, while PlanBlended keeps it and
// GroupMeshes emits no command for it. The key is made only for a program with an instanced
// variant, so GroupMeshes must check for one before reading it.
MeshDraw DrawList::Describe(engine::MeshRenderer& r, const engine::Bounds& b, const ShaderProgram* program) {
  MeshDraw d;
  d.renderer = &r;
  d.program = program;
  d.queue = r.renderQueue();
  d.mesh = MeshFor(r, b);
  if (d.mesh && program && program->instanced) MakeKey(d);
  return d;
}

// Picks the detail level for the object's size on screen. The last level whose limit is above that
// size wins, so levels should be listed with falling limits: with 200 and 50, an object 120 pixels
// across takes the first and one of 30 the second. If the chosen level has no GPU mesh, the full
// mesh is drawn.
const GpuMesh* DrawList::MeshFor(engine::MeshRenderer& r, const engine::Bounds& b) {
  const std::shared_ptr<engine::Mesh> mesh = r.drawnMesh();
  if (!mesh) return nullptr;
  const auto& levels = mesh->detailLevels();
  if (!levels.empty()) {
    // Pixels across the bounds' sphere as this camera shows it.
    const float diameter = 2.0f * glm::length(b.extents);
    // Size on screen follows the depth along the view axis, not the distance DepthOf gives. The
    // floor avoids dividing by zero or a negative depth for objects beside or behind the eye; they
    // come out huge and get the full mesh unless a limit is larger still.
    const float depth = orthographic_ ? 1.0f : std::max(glm::dot(b.center - cameraPosition_, cameraForward_), 1e-3f);
    const float pixels = diameter * pixelScale_ / depth;
    const engine::MeshDetailLevel* chosen = nullptr;
    for (const engine::MeshDetailLevel& level : levels)
      if (level.mesh && pixels < level.belowPixels) chosen = &level;
    if (chosen)
      if (const GpuMesh* g = resources_->Mesh(std::const_pointer_cast<engine::Mesh>(chosen->mesh))) return g;
  }
  return resources_->Mesh(mesh);
}

// The last matching slot that holds a texture wins; an empty slot counts as none, and the null
// pointer is passed on for the cache to answer. The id is what keys and hashes compare, so
// materials showing the same texture agree.
uint32_t DrawList::TextureOf(const MaterialUniform& u, const engine::Material* m) {
  std::shared_ptr<engine::Texture> texture;
  if (m)
    for (const auto& slot : m->textures())
      if (slot.id == u.property && slot.texture) texture = slot.texture;
  return resources_->Texture(texture);
}

uint32_t DrawList::FlatTexture(const ShaderProgram* p) { return resources_->Texture(p ? p->texture : nullptr); }

// Writes down what must be equal for two meshes to share an instanced call: mesh, blend, depth
// write, culling, the instanced program's material values and its presence flags. The perCopy
// parameters are not walked, since AddInstanceData writes them for each copy. One texture, two
// vectors and one flag make 2 + 3 + 1 + 8 + 1 = 15 words.
void DrawList::MakeKey(MeshDraw& d) {
  const ShaderProgram& p = *d.program->instanced;
  const engine::Material* m = d.renderer->sharedMaterial().get();
  // An offset rather than a pointer, because keys_ may move as later keys are added.
  d.keyFirst = static_cast<uint32_t>(keys_.size());
  auto& k = keys_;
  auto put64 = [&](uint64_t v) {
    k.push_back(static_cast<uint32_t>(v));
    k.push_back(static_cast<uint32_t>(v >> 32));
  };
  put64(reinterpret_cast<uintptr_t>(d.mesh));
  k.push_back(static_cast<uint32_t>(m ? m->blendMode() : BlendMode::Opaque));
  k.push_back(m ? (m->zWrite() ? 1u : 0u) : 1u);
  // The shader's own cull mode, where it has one, overrides the material's; without either, back
  // faces are culled.
  k.push_back(static_cast<uint32_t>(d.program->traits.cull.value_or(m ? m->cullMode() : engine::CullMode::Back)));
  for (const MaterialUniform& u : p.material) {
    if (u.textureUnit >= 0) {
      k.push_back(TextureOf(u, m));
      continue;
    }
    const glm::vec4 v = ParameterValue(u, m);
    for (int i = 0; i < 4; ++i) {
      uint32_t bits = 0;
      // Compares floats by their bits. 0.0 and -0.0 then count as different, which at worst costs
      // a shared call and never merges values that differ.
      std::memcpy(&bits, &v[i], sizeof bits);
      k.push_back(bits);
    }
  }
  for (const ShaderProgram::Presence& has : p.presence) k.push_back(MaterialSets(m, has.property) ? 1u : 0u);
  d.keyCount = static_cast<uint32_t>(keys_.size()) - d.keyFirst;
  uint64_t h = kFnvBasis; // FNV-1a
  for (uint32_t v : Key(d)) h = (h ^ v) * kFnvPrime;
  d.keyHash = h;
  // A shader without point lights is the same under any of them.
  d.lightCount = p.pointLights > 0 ? PickLights(d.renderer->transform().position(), d.lights) : 0;
  // PickLights fills its slots in no useful order; sorting gives objects under the same lights the
  // same hash.
  std::sort(d.lights.begin(), d.lights.begin() + d.lightCount);
  uint64_t lh = kFnvBasis;
  for (int i = 0; i < d.lightCount; ++i)
    lh = (lh ^ static_cast<uint64_t>(d.lights[static_cast<size_t>(i)] + 1)) * kFnvPrime;
  // This hash only brings meshes under the same lights together in Build's sort. GroupMeshes does
  // not compare it: it asks AddLights whether the joined lights still fit, so meshes under
  // different lights can share a call.
  d.lightHash = d.lightCount ? lh : 0;
}

// Finds up to four nearest lights in one pass and returns how many; entries of pick past that
// count are left as they were. A light reaches 2 units beyond its range to the object's origin, so
// one of range 10 counts at 11.5 but not at 12.5.
int DrawList::PickLights(const glm::vec3& at, std::array<int, 4>& pick) const {
  std::array<float, 4> dist{};
  int n = 0;
  for (size_t i = 0; i < lights_.size(); ++i) {
    const PointLight& l = lights_[i];
    const float d = glm::distance(l.position, at);
    if (d > l.colorRange.w + 2.0f) continue;
    int slot = n < 4 ? n++ : -1;
    if (slot < 0) {
      // All four slots are taken, so a nearer light replaces the farthest one: with distances 3,
      // 9, 5, 7 a light at 6 takes the slot of the 9, and one at 9 or more is passed over.
      slot = static_cast<int>(std::max_element(dist.begin(), dist.end()) - dist.begin());
      if (dist[static_cast<size_t>(slot)] <= d) continue;
    }
    pick[static_cast<size_t>(slot)] = static_cast<int>(i);
    dist[static_cast<size_t>(slot)] = d;
  }
  return n;
}

// Settles what an equal keyHash only suggests, as different keys can share a hash. Keys of
// different lengths are unequal.
bool DrawList::SameKey(const MeshDraw& d, std::span<const uint32_t> key) const {
  const std::span<const uint32_t> own = Key(d);
  return std::equal(own.begin(), own.end(), key.begin(), key.end());
}

// Cuts meshes_[first, last) into runs of neighbours that can share a call and emits a command for
// each run that can be drawn. It never reorders, so the caller's order decides both what gets
// merged and what is drawn first.
void DrawList::GroupMeshes(size_t first, size_t last, bool withinQueue) {
  for (size_t i = first; i < last;) {
    const MeshDraw& o = meshes_[i];
    size_t j = i + 1;
    LightSet set = EmptyLightSet(o.program);
    if (o.program && o.program->instanced && o.mesh) {
      AddLights(set, o);
      const std::span<const uint32_t> key = Key(o);
      // AddLights must stay last in this condition: it changes the set, and a mesh that failed
      // another test would otherwise leave its lights in it.
      while (j < last && meshes_[j].program == o.program && (!withinQueue || meshes_[j].queue == o.queue) &&
             meshes_[j].keyHash == o.keyHash && SameKey(meshes_[j], key) && AddLights(set, meshes_[j]))
        ++j;
    }
    DrawCommand c;
    c.first = static_cast<uint32_t>(i);
    c.count = static_cast<uint32_t>(j - i);
    if (j - i > 1) {
      c.kind = DrawCommand::Kind::Instanced;
      c.program = o.program->instanced.get();
      c.lights = set;
      // Counted in floats, not in copies.
      c.instanceFirst = static_cast<uint32_t>(instanceData_.size());
      AddInstanceData(&meshes_[i], &meshes_[i] + (j - i));
      commands_.push_back(c);
    } else if (o.program && o.mesh) {
      c.kind = DrawCommand::Kind::Mesh;
      c.program = o.program;
      // The four nearest point lights that reach the object, for a program that takes them.
      if (o.program->Uniform("u_PointCount") >= 0) {
        std::array<int, 4> pick{};
        // Picked afresh instead of read from o.lights, which MakeKey fills only when there is an
        // instanced variant that takes lights.
        c.lights.count = PickLights(o.renderer->transform().position(), pick);
        std::copy_n(pick.begin(), c.lights.count, c.lights.index.begin());
      }
      commands_.push_back(c);
    }
    i = j;
  }
}

// Appends one block of floats per mesh of the run, in run order. The meshes must share the first
// one's program, since its slots set the stride: with 2 slots a block is 24 floats, and 3 copies
// add 72.
void DrawList::AddInstanceData(const MeshDraw* first, const MeshDraw* last) {
  const ShaderProgram& p = *first->program->instanced;
  // Per copy: the model matrix (16 floats), then the per-copy parameters' vectors (4 each).
  const size_t stride = 16 + 4 * static_cast<size_t>(p.slots);
  const size_t start = instanceData_.size();
  instanceData_.resize(start + static_cast<size_t>(last - first) * stride, 0.0f);
  // Taken after the resize, which may move the storage. The resize also zeroes the components that
  // no parameter writes.
  float* out = instanceData_.data() + start;
  for (const MeshDraw* it = first; it != last; ++it, out += stride) {
    std::memcpy(out, glm::value_ptr(it->renderer->transform().localToWorldMatrix()), 16 * sizeof(float));
    const engine::Material* im = it->renderer->sharedMaterial().get();
    for (const InstancedParam& q : p.perCopy) {
      MaterialUniform u;
      u.property = q.property;
      u.fallback = q.fallback;
      const glm::vec4 v = ParameterValue(u, im);
      // A parameter in slot 1 at offset 2 starts at float 16 + 4 + 2 = 22 of its copy's block.
      std::memcpy(out + 16 + 4 * q.slot + q.offset, glm::value_ptr(v),
                  static_cast<size_t>(q.components) * sizeof(float));
    }
  }
}

// Compares what the program would see, not the materials themselves: two materials that differ
// only in properties the program does not use are the same here. Either may be null, which stands
// for the fallbacks.
bool DrawList::SameParameters(const ShaderProgram& p, const engine::Material* a, const engine::Material* b) {
  if (a == b) return true;
  for (const MaterialUniform& u : p.material) {
    if (u.textureUnit >= 0) {
      if (TextureOf(u, a) != TextureOf(u, b)) return false;
    } else if (ParameterValue(u, a) != ParameterValue(u, b)) {
      return false;
    }
  }
  for (const ShaderProgram::Presence& has : p.presence)
    if (MaterialSets(a, has.property) != MaterialSets(b, has.property)) return false;
  return true;
}

// Used only to sort likely partners together in GroupAdditive. A clash of hashes cannot mix
// parameters, because BeginBatch compares them in full before it lets items share a batch.
uint64_t DrawList::ParameterHash(const ShaderProgram& p, const engine::Material* m) {
  uint64_t h = kFnvBasis;
  auto mix = [&](uint32_t v) { h = (h ^ v) * kFnvPrime; };
  for (const MaterialUniform& u : p.material) {
    if (u.textureUnit >= 0) {
      mix(TextureOf(u, m));
      continue;
    }
    const glm::vec4 v = ParameterValue(u, m);
    for (int i = 0; i < 4; ++i) {
      uint32_t bits = 0;
      std::memcpy(&bits, &v[i], sizeof bits);
      mix(bits);
    }
  }
  return h;
}

// Added light sums to the same result in any order, so neighbouring additive items of one queue
// may be rearranged to bring equal state together: A B A B becomes A A B B, two batches instead of
// four. Anything else, such as a mesh, a line or a transparent sprite, ends the stretch and keeps
// its place.
void DrawList::GroupAdditive() {
  // The batch an item would go to, or false when it is not an added flat pass.
  auto signature = [&](const BlendItem& it, uint64_t& sig) {
    const ShaderProgram* p = nullptr;
    const engine::Material* mat = nullptr;
    const void* texture = nullptr;
    switch (it.kind) {
    case BlendItem::Kind::Glow:
      p = it.program;
      mat = it.material;
      break;
    case BlendItem::Kind::Particles: {
      auto* ps = static_cast<engine::ParticleSystem*>(it.renderer);
      mat = ps->sharedMaterial().get();
      // Particles without a material pass as additive, the blend PlanBlended gives them. A sprite
      // without one is drawn transparent there, so it is turned away below. These choices, and the
      // program names, must stay in step with PlanBlended.
      if (mat && mat->blendMode() != BlendMode::Additive) return false;
      p = resources_->Program(mat ? mat->shader() : "Particle");
      texture = mat ? mat->mainTexture().get() : nullptr;
      break;
    }
    case BlendItem::Kind::Sprite: {
      auto* sr = static_cast<engine::SpriteRenderer*>(it.renderer);
      mat = sr->sharedMaterial().get();
      if (!mat || mat->blendMode() != BlendMode::Additive) return false;
      p = resources_->Program(mat->shader() != kStandard ? mat->shader() : "Sprite");
      texture = sr->texture() ? sr->texture().get() : mat->mainTexture().get();
      break;
    }
    default:
      return false;
    }
    uint64_t h = p ? ParameterHash(*p, mat) : 0;
    h = (h ^ static_cast<uint64_t>(it.kind)) * kFnvPrime;
    h = (h ^ reinterpret_cast<uintptr_t>(p)) * kFnvPrime;
    sig = (h ^ reinterpret_cast<uintptr_t>(texture)) * kFnvPrime;
    return true;
  };
  for (size_t i = 0; i < blended_.size();) {
    uint64_t sig = 0;
    if (!signature(blended_[i], sig)) {
      ++i;
      continue;
    }
    stretch_.clear();
    size_t j = i;
    // Every call overwrites sig, so each item is stored with its own. The items are copied out
    // because their places in blended_ are written over below.
    while (j < blended_.size() && blended_[j].queue == blended_[i].queue && signature(blended_[j], sig)) {
      stretch_.emplace_back(sig, blended_[j]);
      ++j;
    }
    // The order between signatures follows hashes of addresses and means nothing; stability keeps
    // far to near among equal ones.
    std::stable_sort(stretch_.begin(), stretch_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < stretch_.size(); ++k) blended_[i + k] = stretch_[k].second;
    i = j;
  }
}

void DrawList::PlanBlended() {
  // Blended meshes that follow one another in drawing order and agree (the rings of a system) share a call; the
  // copies of one call are drawn in order, so back to front still holds.
  for (size_t index = 0; index < blended_.size(); ++index) {
    const BlendItem& it = blended_[index];
    switch (it.kind) {
    case BlendItem::Kind::Mesh: {
      // Ends the open batch first, so that the triangles gathered so far are drawn before these
      // meshes.
      CloseBatch();
      // Blended meshes go behind the opaque ones in meshes_, so the offsets in commands already
      // emitted stay valid.
      const size_t first = meshes_.size();
      for (; index < blended_.size() && blended_[index].kind == BlendItem::Kind::Mesh; ++index) {
        auto* r = static_cast<engine::MeshRenderer*>(blended_[index].renderer);
        const auto& mat = r->sharedMaterial();
        meshes_.push_back(Describe(*r, r->worldBounds(), resources_->Program(mat ? mat->shader() : kStandard)));
      }
      // The inner loop stopped one past the last mesh, and the outer loop is about to step forward
      // again.
      --index;
      // False lets meshes of neighbouring queues share a call, as the drawing order is already
      // settled.
      GroupMeshes(first, meshes_.size(), false);
      break;
    }
    case BlendItem::Kind::Sprite: {
      auto* s = static_cast<engine::SpriteRenderer*>(it.renderer);
      const auto& mat = s->sharedMaterial();
      const ShaderProgram* p = resources_->Program(mat && mat->shader() != kStandard ? mat->shader() : "Sprite");
      std::shared_ptr<engine::Texture> tex = s->texture();
      if (!tex && mat) tex = mat->mainTexture();
      // A sprite without a picture shows its shader's own texture (a soft round dot: the background's stars).
      const uint32_t id = tex ? resources_->Texture(tex) : FlatTexture(p);
      BeginBatch(p, id, mat ? mat->blendMode() : BlendMode::Transparent, mat.get());
      AddSprite(*s);
      break;
    }
    case BlendItem::Kind::Particles: {
      auto* ps = static_cast<engine::ParticleSystem*>(it.renderer);
      const auto& mat = ps->sharedMaterial();
      const ShaderProgram* p = resources_->Program(mat ? mat->shader() : "Particle");
      const auto tex = mat ? mat->mainTexture() : nullptr;
      BeginBatch(p, tex ? resources_->Texture(tex) : FlatTexture(p), mat ? mat->blendMode() : BlendMode::Additive,
                 mat.get());
      AddParticles(*ps);
      break;
    }
    case BlendItem::Kind::Line: {
      auto* l = static_cast<engine::LineRenderer*>(it.renderer);
      const auto& mat = l->sharedMaterial();
      const auto tex = mat ? mat->mainTexture() : nullptr;
      const ShaderProgram* p = resources_->Program(mat ? mat->shader() : "Line");
      BeginBatch(p, tex ? resources_->Texture(tex) : FlatTexture(p), mat ? mat->blendMode() : BlendMode::Transparent,
                 mat.get());
      AddLine(*l);
      break;
    }
    case BlendItem::Kind::Glow: {
      BeginBatch(it.program, FlatTexture(it.program), BlendMode::Additive, it.material);
      const float h = it.size * 0.5f;
      AddQuad(it.position, cameraRight_ * h, cameraUp_ * h, {0, 0, 1, 1}, it.color);
      break;
    }
    }
  }
  CloseBatch();
}

// Widgets are drawn in the order CollectDrawList gives them, after the rest of the view and
// without a depth test. Neighbours with the same program and texture share a batch.
void DrawList::PlanUI(const engine::Camera& cam) {
  const ShaderProgram* ui = resources_->Program("UI");
  const ShaderProgram* text = resources_->Program("Text");
  for (uikit::UIWidget* w : uikit::CollectDrawList(cam.cullingMask())) {
    const uikit::UIGeometry& g = w->geometry();
    if (g.empty()) continue;
    const glm::vec4 fc = w->finalColor();
    if (fc.a <= 0.0f) continue;
    // A widget that bakes its colour has it in its vertices already, so only the alpha is applied;
    // multiplying by the full colour would tint it twice.
    const glm::vec4 tint = w->bakesColor() ? glm::vec4(1, 1, 1, fc.a) : fc;
    const bool isText = g.texture == "ui/font";
    BeginBatch(isText ? text : ui, resources_->UITexture(g.texture), BlendMode::Transparent, nullptr, false);
    const glm::mat4& m = w->transform().localToWorldMatrix();
    const auto base = static_cast<uint32_t>(vertices_.size() - batch_.first);
    for (const uikit::UIVertex& v : g.vertices)
      vertices_.push_back({glm::vec3(m * glm::vec4(v.position, 1.0f)), v.uv, v.color * tint});
    for (uint32_t i : g.indices) indices_.push_back(base + i);
  }
  CloseBatch();
}

// Goes on with the open batch if the state matches, or closes it and starts another. Call it
// before adding vertices: the Add functions number their indices from batch_.first.
void DrawList::BeginBatch(const ShaderProgram* program, uint32_t texture, BlendMode blend,
                          const engine::Material* material, bool depthTest) {
  // A program with material uniforms draws each material's parameters in a batch of their own (the halos of two
  // stars of different colours); materials that agree share one (the glow particles of several stars).
  if (batchOpen_ && vertices_.size() > batch_.first) {
    // A program without material uniforms draws alike under any material, so the pointers need not
    // match; the batch keeps the first one's. The full comparison comes last because it is the
    // costly one.
    const bool sameMaterial =
        material == batch_.material || (program && program->material.empty()) ||
        (program && program == batch_.program && SameParameters(*program, material, batch_.material));
    if (program == batch_.program && texture == batch_.texture && blend == batch_.blend &&
        depthTest == batch_.depthTest && sameMaterial)
      return;
  }
  CloseBatch();
  batch_ = DrawCommand{};
  batch_.kind = DrawCommand::Kind::Batch;
  batch_.first = static_cast<uint32_t>(vertices_.size());
  batch_.indexFirst = static_cast<uint32_t>(indices_.size());
  batch_.program = program;
  batch_.texture = texture;
  batch_.blend = blend;
  batch_.material = material;
  batch_.depthTest = depthTest;
  batchOpen_ = true;
}

// Turns the open batch into a command, and does nothing when none is open, so it can be called
// freely. PlanBlended and PlanUI must end with it, or their last batch would be lost.
void DrawList::CloseBatch() {
  if (!batchOpen_) return;
  batchOpen_ = false;
  if (vertices_.size() == batch_.first || !batch_.program) {
    // Nothing to draw, or nothing to draw it with: what it gathered goes.
    vertices_.resize(batch_.first);
    indices_.resize(batch_.indexFirst);
    return;
  }
  batch_.count = static_cast<uint32_t>(vertices_.size()) - batch_.first;
  batch_.indexCount = static_cast<uint32_t>(indices_.size()) - batch_.indexFirst;
  commands_.push_back(batch_);
}

// right and up are half the quad's sides, while uv holds the corner in xy and the size in zw:
// (0.5, 0, 0.5, 1) covers the right half of the picture. Indices count from the batch's first
// vertex, so the second quad of a batch uses 4, 5, 6, 4, 6, 7.
void DrawList::AddQuad(const glm::vec3& c, const glm::vec3& right, const glm::vec3& up, const glm::vec4& uv,
                       const glm::vec4& color) {
  const auto base = static_cast<uint32_t>(vertices_.size() - batch_.first);
  vertices_.push_back({c - right - up, {uv.x, uv.y}, color});
  vertices_.push_back({c + right - up, {uv.x + uv.z, uv.y}, color});
  vertices_.push_back({c + right + up, {uv.x + uv.z, uv.y + uv.w}, color});
  vertices_.push_back({c - right + up, {uv.x, uv.y + uv.w}, color});
  for (uint32_t i : {base, base + 1, base + 2, base, base + 2, base + 3}) indices_.push_back(i);
}

// The quad lies in the sprite's own plane and does not turn to the camera. A w of 0 leaves the
// translation out of the two half sides, and flipping negates one of them, which mirrors the
// picture about the centre.
void DrawList::AddSprite(const engine::SpriteRenderer& s) {
  const glm::mat4& m = s.transform().localToWorldMatrix();
  const glm::vec3 c(m * glm::vec4(0, 0, 0, 1));
  const glm::vec3 right = glm::vec3(m * glm::vec4(s.size().x * 0.5f * (s.flipX() ? -1.0f : 1.0f), 0, 0, 0));
  const glm::vec3 up = glm::vec3(m * glm::vec4(0, s.size().y * 0.5f * (s.flipY() ? -1.0f : 1.0f), 0, 0));
  const engine::Material* mat = s.sharedMaterial().get();
  glm::vec4 color = s.color();
  if (mat && mat->HasProperty("_Color")) color *= mat->color();
  AddQuad(c, right, up, s.uvRect(), color);
}

// Only the particles' positions go through the system's matrix; their size is taken as world
// units. Horizontal billboards lie in the world's XZ plane, the others face the camera.
void DrawList::AddParticles(const engine::ParticleSystem& ps) {
  const glm::mat4 toWorld = ps.renderMatrix();
  const bool horizontal = ps.renderMode == engine::ParticleRenderMode::HorizontalBillboard;
  const glm::vec3 r0 = horizontal ? glm::vec3(1, 0, 0) : cameraRight_;
  const glm::vec3 u0 = horizontal ? glm::vec3(0, 0, 1) : cameraUp_;
  const engine::Material* mat = ps.sharedMaterial().get();
  const glm::vec4 tint = mat && mat->HasProperty("_Color") ? mat->color() : glm::vec4(1.0f);
  for (const engine::Particle& p : ps.particles()) {
    const glm::vec3 c(toWorld * glm::vec4(p.position, 1.0f));
    const float a = glm::radians(p.rotation), h = p.size * 0.5f;
    const float ca = std::cos(a), sa = std::sin(a);
    // Turns the quad in its plane, with rotation in degrees: at 90 the right side points along u0
    // and the up side along -r0.
    AddQuad(c, (r0 * ca + u0 * sa) * h, (u0 * ca - r0 * sa) * h, {0, 0, 1, 1}, p.color * tint);
  }
}

// Draws the line as a ribbon turned towards the camera, with two vertices per point. Fewer than
// two points add nothing, which also keeps n - 1 below from being zero; the batch opened for them
// is dropped by CloseBatch if it stays empty.
void DrawList::AddLine(const engine::LineRenderer& l) {
  // The points in world space, into storage kept from line to line.
  std::vector<glm::vec3>& pts = linePoints_;
  pts.clear();
  const glm::mat4& toWorld = l.transform().localToWorldMatrix();
  for (const glm::vec3& p : l.positions()) pts.push_back(l.useWorldSpace() ? p : glm::vec3(toWorld * glm::vec4(p, 1)));
  if (pts.size() < 2) return;
  // Repeating the first point closes the ring, and the repeat counts in n.
  if (l.loop()) pts.push_back(pts.front());
  const size_t n = pts.size();
  const auto base = static_cast<uint32_t>(vertices_.size() - batch_.first);
  for (size_t i = 0; i < n; ++i) {
    // Runs by point number, not by length: five points get 0, 0.25, 0.5, 0.75 and 1 however far
    // apart they lie. Width, colour and the texture's u follow it.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // From the previous point to the next, which smooths the corners; the two ends have one
    // neighbour and use that.
    const glm::vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
    const glm::vec3 toCamera = glm::normalize(cameraPosition_ - pts[i]);
    glm::vec3 side = glm::cross(tangent, toCamera);
    // The cross product vanishes where the line points straight at the camera or its neighbours
    // coincide; normalizing it there would give no usable direction.
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : cameraRight_;
    const float w = glm::mix(l.startWidth(), l.endWidth(), t) * 0.5f;
    const glm::vec4 c = glm::mix(l.startColor(), l.endColor(), t);
    vertices_.push_back({pts[i] - side * w, {t, 0.0f}, c});
    vertices_.push_back({pts[i] + side * w, {t, 1.0f}, c});
  }
  for (uint32_t i = 0; i + 1 < n; ++i) {
    // Point i owns vertices 2i and 2i + 1, so each segment joins two pairs with two triangles:
    // three points make 6 vertices and 12 indices.
    const uint32_t a = base + i * 2;
    for (uint32_t v : {a, a + 1, a + 3, a, a + 3, a + 2}) indices_.push_back(v);
  }
}

} // namespace render
