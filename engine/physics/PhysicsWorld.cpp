#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace engine {
namespace detail {
namespace {

// Stands in for an unlimited cast length (world units); the game's worlds are a few hundred units across.
constexpr float kFar = 1e6f;
// A moving collider's broadphase box is grown to hold about this many more steps of its last movement, by at least
// kMinMargin (world units) and at most kMaxMarginBySize times its own half-size. Bullet's tree is touched only when
// the exact box leaves the grown one; the exact tests weed out the extra candidates this lets in. (Tuned on the
// frame benchmark: 16 steps and twice the size gave the fewest instructions per frame.)
constexpr float kPredictedSteps = 16.0f;
constexpr float kMinMargin = 0.02f;
constexpr float kMaxMarginBySize = 2.0f;
// Bullet's collision pools, sized for the game rather than Bullet's defaults of 4096 (about 4 MB per world).
constexpr int kPoolSize = 256;

btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int LayerOf(const Collider& c) {
  const int l = c.object().layer();
  return l >= 0 && l < Layers::kCount ? l : Layers::kDefault;
}

enum class TriggerEvent { Enter, Stay, Exit };

// One collider while it is in the world: Bullet's object and shape, and the world-space shape used by the exact
// tests. A collider that leaves and comes back gets a new entry and a new id, so its overlaps start afresh.
struct Entry {
  Collider* collider = nullptr;
  uint32_t id = 0;
  bool trigger = false;
  bool dirty = true;
  bool reportedNonFinite = false;
  // What the broadphase filter judged its pairs by: its layer and whether its object listens for triggers. When
  // either changes the collider is put into the broadphase afresh, so its pairs are judged again.
  int layer = 0;
  bool listens = false;
  glm::mat4 matrix{0.0f}; // the transform it was last synced to
  glm::vec3 lastCenter{0.0f};
  bool placed = false; // lastCenter holds a real position
  // The box handed to the broadphase: the exact bounds grown by a margin that follows the collider's speed, so a
  // moving collider updates Bullet's tree only every few steps.
  glm::vec3 fatMin{0.0f}, fatMax{-1.0f};
  geometry::Sphere sphere;
  geometry::Box box;
  // The behaviours of the collider's object, for trigger deliveries. Valid while the object has the same
  // components: as many as when taken, and every one of them still alive.
  std::vector<Ref<Component>> cachedComponents;
  std::vector<Ref<Behaviour>> cachedBehaviours;
  bool cacheTaken = false;
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
};

Entry& EntryOf(const btBroadphaseProxy* proxy) {
  return *static_cast<Entry*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

uint64_t PairKey(uint32_t a, uint32_t b) {
  return (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint64_t>(std::max(a, b));
}

// Bullet keeps broadphase pairs only where they could ever be told to someone: a trigger is involved, the colliders
// belong to different objects, at least one of the two objects has a behaviour with trigger hooks, and the
// layer-collision matrix lets their layers meet. Crowds of colliders that nobody listens to (or whose layers ignore
// each other) then cost nothing per step, however much they overlap.
struct TriggerPairFilter final : btOverlapFilterCallback {
  const std::array<uint32_t, Layers::kCount>* collides = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Entry& a = EntryOf(p0);
    const Entry& b = EntryOf(p1);
    return (a.trigger || b.trigger) && (a.listens || b.listens) &&
           (((*collides)[static_cast<size_t>(a.layer)] >> b.layer) & 1u) != 0 &&
           &a.collider->object() != &b.collider->object();
  }
};

struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
  bool found = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < 0) found = true;
    return 0;
  }
};

// A cast candidate with the exact result.
struct Found {
  Entry* entry;
  geometry::CastHit hit;
};

struct RayCollector final : btBroadphaseRayCallback {
  std::function<void(Entry&)> visit;
  bool process(const btBroadphaseProxy* proxy) override {
    visit(EntryOf(proxy));
    return true;
  }
};

struct AabbCollector final : btBroadphaseAabbCallback {
  std::function<void(Entry&)> visit;
  bool process(const btBroadphaseProxy* proxy) override {
    visit(EntryOf(proxy));
    return true;
  }
};

// The behaviours of one object, taken before any is called: a callback may add or remove components.
class BehaviourSnapshot {
public:
  explicit BehaviourSnapshot(const Object& o) {
    const auto& comps = o.components();
    for (size_t i = 0; i < comps.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(comps[i].get()); b && !b->isPendingDestroy()) Add(Ref<Behaviour>(b));
  }
  explicit BehaviourSnapshot(const std::vector<Ref<Behaviour>>& list) {
    for (const auto& r : list) Add(r);
  }
  template <typename F> void ForEach(F&& f) const {
    for (size_t i = 0; i < count_; ++i) f(local_[i]);
    for (const auto& r : more_) f(r);
  }

private:
  void Add(const Ref<Behaviour>& r) {
    if (count_ < local_.size())
      local_[count_++] = r;
    else
      more_.push_back(r);
  }
  std::array<Ref<Behaviour>, 6> local_;
  size_t count_ = 0;
  std::vector<Ref<Behaviour>> more_;
};

} // namespace

struct PhysicsWorldImpl {
  // A pair overlapping after the last step; a has the lower id. Refs, because callbacks may delete either side.
  struct Pair {
    uint64_t key;
    Ref<Collider> a;
    Ref<Collider> b;
  };
  struct Candidate {
    uint64_t key;
    Entry* a;
    Entry* b;
  };
  struct Event {
    TriggerEvent kind;
    Ref<Collider> a;
    Ref<Collider> b;
  };

  PhysicsWorldImpl() {
    collides.fill(0xFFFFFFFFu);
    filter.collides = &collides;
    pairCache().setOverlapFilterCallback(&filter);
  }

  ~PhysicsWorldImpl() {
    for (auto& e : entries) {
      world.removeCollisionObject(&e->object);
      e->collider->slot_ = -1;
      e->collider->world_.reset();
    }
    for (Rigidbody* b : bodies) b->world_.reset();
  }

  static btDefaultCollisionConstructionInfo PoolInfo() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return info;
  }

  btOverlappingPairCache& pairCache() { return *broadphase.getOverlappingPairCache(); }

  // --- membership ---

  void Add(Collider& c) {
    auto e = std::make_unique<Entry>();
    e->collider = &c;
    e->id = nextId++;
    e->trigger = c.isTrigger_;
    if (c.shape() == ColliderShape::Sphere) {
      e->shape = std::make_unique<btSphereShape>(btScalar(1));
    } else {
      auto box = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
      box->setMargin(0); // the box is exactly its size; the default margin would round it and break small boxes
      e->shape = std::move(box);
    }
    e->object.setCollisionShape(e->shape.get());
    e->object.setUserPointer(e.get());
    // Active for good, so Bullet's box-box test never skips a pair as "sleeping".
    e->object.setActivationState(DISABLE_DEACTIVATION);
    SetFlags(*e);
    e->layer = LayerOf(c);
    e->listens = c.object().hearsTriggers();
    Sync(*e);
    if (!e->placed) e->fatMin = e->fatMax = glm::vec3(0.0f); // joined with a broken transform: a point until fixed
    c.slot_ = static_cast<int>(entries.size());
    world.addCollisionObject(&e->object);
    broadphase.setAabb(e->object.getBroadphaseHandle(), Bt(e->fatMin), Bt(e->fatMax), &dispatcher);
    entries.push_back(std::move(e));
  }

  void Remove(Collider& c) {
    const auto slot = static_cast<size_t>(c.slot_);
    if (c.slot_ < 0 || slot >= entries.size() || entries[slot]->collider != &c) return;
    world.removeCollisionObject(&entries[slot]->object);
    if (slot + 1 != entries.size()) {
      entries[slot] = std::move(entries.back());
      entries[slot]->collider->slot_ = static_cast<int>(slot);
    }
    entries.pop_back();
    c.slot_ = -1;
  }

  void TriggerChanged(Collider& c) {
    Entry* e = Find(c);
    if (!e) return;
    e->trigger = c.isTrigger_;
    SetFlags(*e);
    Reinsert(*e);
  }

  // A fresh proxy lets the broadphase filter judge the entry's pairs again.
  void Reinsert(Entry& e) {
    world.removeCollisionObject(&e.object);
    world.addCollisionObject(&e.object);
    broadphase.setAabb(e.object.getBroadphaseHandle(), Bt(e.fatMin), Bt(e.fatMax), &dispatcher);
  }

  // Brings the filter's view of the entry up to date (its layer, whether its object listens) and has its pairs
  // judged again when that changed, or when all is set (the matrix changed for its layer). An object that starts
  // listening only gains pairs: its box is put through the broadphase once more, which finds the pairs turned away
  // before. Anything else drops its pairs and starts over.
  void Rejudge(Entry& e, bool all) {
    const int layer = LayerOf(*e.collider);
    const bool listens = e.collider->object().hearsTriggers();
    if (!all && layer == e.layer && listens == e.listens) return;
    const bool onlyGains = !all && layer == e.layer && listens;
    e.layer = layer;
    e.listens = listens;
    if (onlyGains)
      broadphase.setAabbForceUpdate(e.object.getBroadphaseHandle(), Bt(e.fatMin), Bt(e.fatMax), &dispatcher);
    else
      Reinsert(e);
  }

  void ShapeChanged(Collider& c) {
    if (Entry* e = Find(c)) e->dirty = true;
  }

  Entry* Find(const Collider& c) {
    const auto slot = static_cast<size_t>(c.slot_);
    return c.slot_ >= 0 && slot < entries.size() && entries[slot]->collider == &c ? entries[slot].get() : nullptr;
  }

  static void SetFlags(Entry& e) {
    e.object.setCollisionFlags(e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
  }

  void AddBody(Rigidbody& b) {
    if (std::find(bodies.begin(), bodies.end(), &b) != bodies.end()) return;
    bodies.push_back(&b);
    auto [it, fresh] = bodyOf.emplace(&b.object(), &b);
    if (!fresh)
      Log::Warning("object \"{}\" has two rigid bodies; its colliders move with the first", b.object().name());
  }

  void RemoveBody(Rigidbody& b) {
    std::erase(bodies, &b);
    auto it = bodyOf.find(&b.object());
    if (it != bodyOf.end() && it->second == &b) {
      bodyOf.erase(it);
      for (Rigidbody* other : bodies)
        if (&other->object() == &b.object()) bodyOf.emplace(&other->object(), other);
    }
  }

  Rigidbody* BodyOf(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
      if (auto it = bodyOf.find(&t->object()); it != bodyOf.end()) return it->second;
    return nullptr;
  }

  // --- transforms ---

  void Sync(Entry& e) {
    Collider& c = *e.collider;
    const glm::mat4& m = c.transform().localToWorldMatrix();
    // Bitwise: cheaper than comparing floats, and a -0 that turns into +0 only costs one needless update.
    if (!e.dirty && std::memcmp(&m, &e.matrix, sizeof m) == 0) return;
    e.matrix = m;
    e.dirty = false;
    const bool sphere = c.shape() == ColliderShape::Sphere;
    Bounds bounds;
    geometry::Sphere s;
    geometry::Box b;
    if (sphere) {
      s = static_cast<const SphereCollider&>(c).worldSphere();
      bounds = {s.center, glm::vec3(s.radius)};
    } else {
      b = static_cast<const BoxCollider&>(c).worldBox();
      bounds = geometry::BoundsOf(b);
    }
    // A broken transform keeps the last good shape rather than poisoning Bullet's tree and the exact tests.
    if (!Finite(bounds.center) || !Finite(bounds.extents) || (!sphere && !Finite(b.axes[0] + b.axes[1] + b.axes[2]))) {
      if (!e.reportedNonFinite)
        Log::Error("collider on \"{}\" has a position or size that is not finite; it stays where it was",
                   c.object().name());
      e.reportedNonFinite = true;
      e.dirty = true;
      return;
    }
    e.reportedNonFinite = false;
    if (sphere)
      e.sphere = s;
    else
      e.box = b;
    // Only box pairs go through Bullet's own narrowphase; a sphere's Bullet shape and transform are never read.
    if (!sphere) {
      btTransform xf;
      const glm::mat3& a = e.box.axes;
      xf.setBasis(btMatrix3x3(a[0].x, a[1].x, a[2].x, a[0].y, a[1].y, a[2].y, a[0].z, a[1].z, a[2].z));
      xf.setOrigin(Bt(e.box.center));
      e.object.setWorldTransform(xf);
      // Bullet rescales from the previous scaling, so it must never be zero.
      static_cast<btBoxShape&>(*e.shape).setLocalScaling(Bt(glm::max(e.box.halfExtents, glm::vec3(1e-6f))));
    }
    const glm::vec3 lo = bounds.min(), hi = bounds.max();
    const float moved = e.placed ? glm::length(bounds.center - e.lastCenter) : 0.0f;
    e.lastCenter = bounds.center;
    e.placed = true;
    if (glm::all(glm::greaterThanEqual(lo, e.fatMin)) && glm::all(glm::lessThanEqual(hi, e.fatMax))) return;
    const float extent = std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
    const float margin =
        std::clamp(kPredictedSteps * moved, kMinMargin, std::max(kMinMargin, kMaxMarginBySize * extent));
    e.fatMin = lo - glm::vec3(margin);
    e.fatMax = hi + glm::vec3(margin);
    if (btBroadphaseProxy* proxy = e.object.getBroadphaseHandle())
      broadphase.setAabb(proxy, Bt(e.fatMin), Bt(e.fatMax), &dispatcher);
  }

  void SyncAll() {
    const uint32_t layers = matrixChanged;
    matrixChanged = 0;
    for (auto& e : entries) {
      Sync(*e);
      Rejudge(*e, (layers & Layers::Bit(e->layer)) != 0);
    }
  }

  // --- trigger pairs ---

  bool Wanted(const Entry& a, const Entry& b) const {
    if (!a.trigger && !b.trigger) return false;
    if (&a.collider->object() == &b.collider->object()) return false;
    const int la = LayerOf(*a.collider), lb = LayerOf(*b.collider);
    if (((collides[static_cast<size_t>(la)] >> lb) & 1u) == 0) return false;
    if (!bodyOf.empty()) {
      const Rigidbody* ra = BodyOf(*a.collider);
      if (ra && ra == BodyOf(*b.collider)) return false;
    }
    return true;
  }

  bool Overlapping(Entry& a, Entry& b) {
    const bool sa = a.collider->shape() == ColliderShape::Sphere;
    const bool sb = b.collider->shape() == ColliderShape::Sphere;
    if (sa && sb) return geometry::Overlaps(a.sphere, b.sphere);
    if (sa) return geometry::Overlaps(a.sphere, b.box);
    if (sb) return geometry::Overlaps(b.sphere, a.box);
    PenetrationCallback result;
    world.contactPairTest(&a.object, &b.object, result);
    return result.found;
  }

  void Step(float dt) {
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->Integrate(dt, gravity);
    SyncAll();
    broadphase.calculateOverlappingPairs(&dispatcher);

    candidates.clear();
    btBroadphasePairArray& found = pairCache().getOverlappingPairArray();
    for (int i = 0; i < found.size(); ++i) {
      Entry* a = &EntryOf(found[i].m_pProxy0);
      Entry* b = &EntryOf(found[i].m_pProxy1);
      if (a->id > b->id) std::swap(a, b);
      if (Wanted(*a, *b) && Overlapping(*a, *b)) candidates.push_back({PairKey(a->id, b->id), a, b});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& x, const Candidate& y) { return x.key < y.key; });

    // Merge with the last step's pairs (both sorted by key) into enters, stays and exits.
    std::vector<Event> events;
    events.swap(eventScratch);
    events.clear();
    std::vector<Pair>& next = nextPairs;
    next.clear();
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < candidates.size()) {
      if (j == candidates.size() || (i < pairs.size() && pairs[i].key < candidates[j].key)) {
        events.push_back({TriggerEvent::Exit, pairs[i].a, pairs[i].b});
        ++i;
      } else if (i == pairs.size() || candidates[j].key < pairs[i].key) {
        Pair p{candidates[j].key, Ref<Collider>(candidates[j].a->collider), Ref<Collider>(candidates[j].b->collider)};
        events.push_back({TriggerEvent::Enter, p.a, p.b});
        next.push_back(std::move(p));
        ++j;
      } else {
        events.push_back({TriggerEvent::Stay, pairs[i].a, pairs[i].b});
        next.push_back(std::move(pairs[i]));
        ++i;
        ++j;
      }
    }
    pairs.swap(next);
    next.clear();

    for (const Event& ev : events) {
      Deliver(ev.kind, ev.a, ev.b);
      Deliver(ev.kind, ev.b, ev.a);
    }
    events.clear();
    eventScratch.swap(events);
  }

  // The exits still owed for a collider about to be deleted, delivered now while it can still be looked at.
  void FlushExits(const Collider& c) {
    // One pass that keeps the order of the rest: erasing one pair at a time made destroying a crowd of
    // overlapping colliders quadratic.
    std::vector<Pair> owed;
    size_t kept = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
      if (pairs[i].a.key() == &c || pairs[i].b.key() == &c) {
        owed.push_back(std::move(pairs[i]));
      } else {
        if (kept != i) pairs[kept] = std::move(pairs[i]);
        ++kept;
      }
    }
    pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(kept), pairs.end());
    for (const Pair& p : owed) {
      Deliver(TriggerEvent::Exit, p.a, p.b);
      Deliver(TriggerEvent::Exit, p.b, p.a);
    }
  }

  void Forget(const Collider& c) {
    std::erase_if(pairs, [&](const Pair& p) { return p.a.key() == &c || p.b.key() == &c; });
  }

  const std::vector<Ref<Behaviour>>& BehavioursOf(Entry& e) {
    const auto& comps = e.collider->object().components();
    bool valid = e.cacheTaken && e.cachedComponents.size() == comps.size();
    for (size_t i = 0; valid && i < e.cachedComponents.size(); ++i) valid = static_cast<bool>(e.cachedComponents[i]);
    if (!valid) {
      e.cachedComponents.clear();
      e.cachedBehaviours.clear();
      for (const auto& c : comps) {
        e.cachedComponents.emplace_back(c.get());
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) e.cachedBehaviours.emplace_back(b);
      }
      e.cacheTaken = true;
    }
    return e.cachedBehaviours;
  }

  // Calls the trigger hook on every enabled behaviour of self's object, with other as the argument.
  void Deliver(TriggerEvent kind, const Ref<Collider>& self, const Ref<Collider>& other) {
    const Collider* s = self.get();
    if (!s || !other || !s->object().activeInHierarchy()) return;
    Entry* e = Find(*s);
    const BehaviourSnapshot behaviours = e ? BehaviourSnapshot(BehavioursOf(*e)) : BehaviourSnapshot(s->object());
    behaviours.ForEach([&](const Ref<Behaviour>& r) {
      Behaviour* b = r.get();
      Collider* o = other.get();
      if (!b || !o || b->isPendingDestroy() || !b->awakened() || !b->isActiveAndEnabled()) return;
      switch (kind) {
      case TriggerEvent::Enter:
        b->OnTriggerEnter(*o);
        break;
      case TriggerEvent::Stay:
        b->OnTriggerStay(*o);
        break;
      case TriggerEvent::Exit:
        b->OnTriggerExit(*o);
        break;
      }
    });
  }

  // --- queries ---

  bool Accepts(const Entry& e, uint32_t mask, QueryTriggers triggers) const {
    if (triggers == QueryTriggers::Ignore && e.trigger) return false;
    return (mask & Layers::Bit(LayerOf(*e.collider))) != 0;
  }

  // Runs visit on every entry whose broadphase box the ray (or the box of half-size reach swept along it) meets.
  void CastBroadphase(const glm::vec3& origin, const glm::vec3& dir, float length, float reach,
                      const std::function<void(Entry&)>& visit) {
    RayCollector cb;
    cb.visit = visit;
    for (int k = 0; k < 3; ++k) {
      cb.m_rayDirectionInverse[k] = dir[k] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
      cb.m_signs[k] = cb.m_rayDirectionInverse[k] < 0 ? 1u : 0u;
    }
    cb.m_lambda_max = length;
    broadphase.rayTest(Bt(origin), Bt(origin + dir * length), cb, Bt(glm::vec3(-reach)), Bt(glm::vec3(reach)));
  }

  static bool CastArguments(const glm::vec3& origin, const glm::vec3& direction, float& maxDistance, glm::vec3& dir) {
    const float len = glm::length(direction);
    if (!std::isfinite(len) || !Finite(origin) || std::isnan(maxDistance)) {
      Log::Warning("physics: a cast from ({}, {}, {}) along ({}, {}, {}) is not finite; it finds nothing", origin.x,
                   origin.y, origin.z, direction.x, direction.y, direction.z);
      return false;
    }
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
    dir = direction / len;
    maxDistance = std::min(maxDistance, kFar);
    return true;
  }

  static std::vector<RaycastHit> Sorted(std::vector<Found>& found) {
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
      return x.hit.distance != y.hit.distance ? x.hit.distance < y.hit.distance : x.entry->id < y.entry->id;
    });
    std::vector<RaycastHit> out;
    out.reserve(found.size());
    for (const Found& f : found)
      out.push_back({Ref<Collider>(f.entry->collider), f.hit.point, f.hit.normal, f.hit.distance});
    return out;
  }

  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     uint32_t mask, QueryTriggers triggers) {
    glm::vec3 dir;
    if (!CastArguments(origin, direction, maxDistance, dir)) return {};
    SyncAll();
    std::vector<Found> found;
    CastBroadphase(origin, dir, maxDistance, 0.0f, [&](Entry& e) {
      if (!Accepts(e, mask, triggers)) return;
      const auto hit = e.collider->shape() == ColliderShape::Sphere
                           ? geometry::Raycast(e.sphere, origin, dir, maxDistance)
                           : geometry::Raycast(e.box, origin, dir, maxDistance);
      if (hit) found.push_back({&e, *hit});
    });
    return Sorted(found);
  }

  std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                        float maxDistance, uint32_t mask, QueryTriggers triggers) {
    glm::vec3 dir;
    if (!CastArguments(origin, direction, maxDistance, dir) || !(radius >= 0.0f) || !std::isfinite(radius)) return {};
    SyncAll();
    std::vector<Found> found;
    CastBroadphase(origin, dir, maxDistance, radius, [&](Entry& e) {
      if (!Accepts(e, mask, triggers)) return;
      const auto hit = e.collider->shape() == ColliderShape::Sphere
                           ? geometry::SphereCast(e.sphere, origin, radius, dir, maxDistance)
                           : geometry::SphereCast(e.box, origin, radius, dir, maxDistance);
      if (hit) found.push_back({&e, *hit});
    });
    return Sorted(found);
  }

  std::vector<Ref<Collider>> OverlapSphere(const glm::vec3& center, float radius, uint32_t mask,
                                           QueryTriggers triggers) {
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return {};
    SyncAll();
    const geometry::Sphere probe{center, radius};
    std::vector<Entry*> found;
    AabbCollector cb;
    cb.visit = [&](Entry& e) {
      if (!Accepts(e, mask, triggers)) return;
      const bool hit = e.collider->shape() == ColliderShape::Sphere ? geometry::Overlaps(probe, e.sphere)
                                                                    : geometry::Overlaps(probe, e.box);
      if (hit) found.push_back(&e);
    };
    broadphase.aabbTest(Bt(center - glm::vec3(radius)), Bt(center + glm::vec3(radius)), cb);
    std::sort(found.begin(), found.end(), [](const Entry* x, const Entry* y) { return x->id < y->id; });
    std::vector<Ref<Collider>> out;
    out.reserve(found.size());
    for (Entry* e : found) out.emplace_back(e->collider);
    return out;
  }

  // Declared in destruction order: the collision world goes first, while its broadphase and dispatcher exist.
  btDefaultCollisionConfiguration config{PoolInfo()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  TriggerPairFilter filter;

  std::vector<std::unique_ptr<Entry>> entries;
  uint32_t nextId = 1;
  std::vector<Rigidbody*> bodies;
  std::unordered_map<const Object*, Rigidbody*> bodyOf;
  std::vector<Pair> pairs; // sorted by key
  std::vector<Pair> nextPairs;
  std::vector<Candidate> candidates;
  std::vector<Event> eventScratch;
  std::array<uint32_t, Layers::kCount> collides{}; // bit b of collides[a]: layers a and b report overlaps
  uint32_t matrixChanged = 0; // layers whose entries have their pairs judged again at the next sync
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
};

} // namespace detail

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::PhysicsWorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
  return impl_->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                    float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  return impl_->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                       QueryTriggers triggers) {
  return impl_->OverlapSphere(center, radius, layerMask, triggers);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
    Log::Error("physics: IgnoreLayerCollision({}, {}) names a layer outside 0..{}", a, b, Layers::kCount - 1);
    return;
  }
  auto& m = impl_->collides;
  const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  if (((m[ua] >> b) & 1u) == (ignore ? 0u : 1u)) return;
  impl_->matrixChanged |= Layers::Bit(a) | Layers::Bit(b);
  if (ignore) {
    m[ua] &= ~Layers::Bit(b);
    m[ub] &= ~Layers::Bit(a);
  } else {
    m[ua] |= Layers::Bit(b);
    m[ub] |= Layers::Bit(a);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return (impl_->collides[static_cast<size_t>(a)] & Layers::Bit(b)) == 0;
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(const glm::vec3& g) {
  if (!detail::Finite(g)) {
    Log::Warning("physics: gravity is not finite; kept");
    return;
  }
  impl_->gravity = g;
}

size_t PhysicsWorld::colliderCount() const { return impl_->entries.size(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::triggerPairCount() const { return impl_->pairs.size(); }

void PhysicsWorld::AddCollider(Collider& c) { impl_->Add(c); }
void PhysicsWorld::RemoveCollider(Collider& c, bool exitsNow) {
  impl_->Remove(c);
  if (exitsNow) impl_->FlushExits(c);
}
void PhysicsWorld::TriggerChanged(Collider& c) { impl_->TriggerChanged(c); }
void PhysicsWorld::ShapeChanged(Collider& c) { impl_->ShapeChanged(c); }
void PhysicsWorld::FlushExits(Collider& c) { impl_->FlushExits(c); }
void PhysicsWorld::Forget(Collider& c) {
  impl_->Remove(c);
  impl_->Forget(c);
}
void PhysicsWorld::AddBody(Rigidbody& b) { impl_->AddBody(b); }
void PhysicsWorld::RemoveBody(Rigidbody& b) { impl_->RemoveBody(b); }

} // namespace engine
