/*
 * Holds the object side of the component model: attaching components, passing activation down the
 * hierarchy and delivering calls by name. An object's own flag and its parent's state combine into
 * activeInHierarchy_, and components are told only when that result changes. The free functions at
 * the end hand creation to a scene and destruction to the current engine, which defers it.
 */
#include "engine/core/Object.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

#include <cstdlib>

namespace engine {

void detail::DeadRef() {
  Log::Error("a Ref to a destroyed object or component was dereferenced");
  std::abort();
}

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }

Object::Object(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene), transform_(*this) {}

Object::~Object() = default;

void Object::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* c : transform_.children()) c->object().SetLayerRecursively(layer);
}

void Object::Attach(std::unique_ptr<Component> c, bool hearsTriggers) {
  Component* raw = c.get();
  // The owner is set and the component stored before any hook runs, so OnAttach can already use
  // its object.
  raw->object_ = this;
  raw->hearsTriggers_ = hearsTriggers;
  if (hearsTriggers) ++triggerListeners_;
  components_.push_back(std::move(c));
  raw->OnAttach();
  if (activeInHierarchy_) raw->OnActiveChanged(true);
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* p = transform_.parent();
  // A root counts as having an active parent. Activating a child of an inactive parent changes
  // only activeSelf_; its hooks wait for the parent.
  UpdateActiveInHierarchy(p ? p->object().activeInHierarchy_ : true);
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !pendingDestroy_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->pendingDestroy_) c->OnActiveChanged(now);
      if (activeInHierarchy_ != now) return; // a hook flipped us again; that call finished the work
    }
  }
  // Copy: hooks may re-parent children.
  const std::vector<Transform*> kids = transform_.children();
  // A child that a hook moved elsewhere is left out, since its state now depends on its new
  // parent.
  for (Transform* c : kids)
    if (c->parent() == &transform_) c->object().UpdateActiveInHierarchy(activeInHierarchy_);
}

void Object::OnParentChanged() {
  const Transform* p = transform_.parent();
  UpdateActiveInHierarchy(p ? p->object().activeInHierarchy_ : true);
  for (auto& c : components_) c->OnParentChanged();
}

bool Object::Deliver(std::string_view method, const Arg& arg) {
  bool any = false;
  // Call stands before || any, so one handler's success does not keep later components from being
  // called. Disabled and inactive behaviours are called as well.
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()); b && !b->pendingDestroy_)
      any = b->Call(method, arg) || any;
  return any;
}

bool Object::DeliverToSubtree(std::string_view method, const Arg& arg) {
  bool any = Deliver(method, arg);
  const std::vector<Transform*> kids = transform_.children();
  // Here too the call comes first, so every child in the copied list is reached.
  for (Transform* c : kids) any = c->object().DeliverToSubtree(method, arg) || any;
  return any;
}

bool Object::SendMessage(std::string_view method, const Arg& arg, SendMessageOptions options) {
  const bool any = Deliver(method, arg);
  if (Engine* e = Engine::TryGet(); e && !any && options == SendMessageOptions::RequireReceiver)
    e->ReportUnanswered(*this, method);
  return any;
}

void Object::BroadcastMessage(std::string_view method, const Arg& arg) {
  const bool any = DeliverToSubtree(method, arg);
  // Reported once for the whole subtree, and only if nothing in it answered.
  if (Engine* e = Engine::TryGet(); e && !any) e->ReportUnanswered(*this, method);
}

Object* Object::FindChild(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->object() : nullptr;
}

Object* CreateObject(std::string name, Transform* parent) {
  // A child joins its parent's scene, so one created under a persistent object also survives scene
  // loads.
  Scene& s = parent ? parent->object().scene() : Engine::Get().activeScene();
  return s.CreateObject(std::move(name), parent);
}

void Destroy(Object* object) {
  // Only queued: the pointer stays usable until the engine processes its destroys.
  if (object) Engine::Get().QueueDestroy(object);
}

void Destroy(Object* object, float delaySeconds) {
  if (object) Engine::Get().QueueDestroy(object, delaySeconds);
}

void Destroy(Component* component) {
  if (component) Engine::Get().QueueDestroy(component);
}

void DontDestroyOnLoad(Object* object) {
  if (object) Engine::Get().MakePersistent(object);
}

} // namespace engine
