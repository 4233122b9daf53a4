#pragma once
// A thing in a scene: a name, a drawing/physics layer, an active flag, a transform and components. Objects are
// owned by their scene; Destroy is deferred to the end of the frame, after which every Ref to the object (and to
// its components) tests false. An object is active in the hierarchy when it and all its parents are active; only
// then are its behaviours updated, its colliders in the physics world and its renderers drawn.
#include "engine/core/Arg.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Engine;
class Behaviour;
class Collider;

namespace detail {
// Whether a component type has trigger hooks of its own: a behaviour (it names Behaviour as BehaviourBase) that
// overrides, or merely redeclares, any of OnTriggerEnter / Stay / Exit. A type whose hooks cannot be named plainly
// (overloaded, not public) counts as listening, so nothing is ever lost by the guess.
template <typename T> constexpr bool HearsTriggers() {
  if constexpr (!requires { typename T::BehaviourBase; }) {
    return false;
  } else {
    using Base = typename T::BehaviourBase;
    using Hook = void (Base::*)(Collider&);
    if constexpr (requires {
                    &T::OnTriggerEnter;
                    &T::OnTriggerStay;
                    &T::OnTriggerExit;
                  })
      return !std::is_same_v<decltype(&T::OnTriggerEnter), Hook> ||
             !std::is_same_v<decltype(&T::OnTriggerStay), Hook> || !std::is_same_v<decltype(&T::OnTriggerExit), Hook>;
    else
      return true;
  }
}
} // namespace detail

// Whether a message by name expects an answer. A call (a button's method, a message to a body) does; a notice that
// any behaviour may listen to or not (the UI's "OnClick") does not, and is never reported unanswered.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Base of every component. Engine-side components (colliders, renderers, particles) use the internal hooks;
// game behaviours derive from Behaviour instead.
class Component : public Trackable {
public:
  Component() = default;
  ~Component() override = default;

  Object& object() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;

  // Engine hooks, called for every component (not only behaviours).
  // After the component is attached (before any Awake of the batch).
  virtual void OnAttach() {}
  // When the object's active-in-hierarchy state changes, and once after attach if active.
  virtual void OnActiveChanged(bool /*active*/) {}
  // Just before the component is deleted.
  virtual void OnDetach() {}
  // When the transform of the object (or a parent) was re-parented.
  virtual void OnParentChanged() {}

  // Destroy was called and the component goes at the end of the frame.
  bool isPendingDestroy() const { return pendingDestroy_; }
  // Its type has trigger hooks of its own (see detail::HearsTriggers); set when it is added.
  bool hearsTriggers() const { return hearsTriggers_; }

private:
  friend class Object;
  friend class Engine;
  friend class Behaviour;
  Object* object_ = nullptr;
  bool pendingDestroy_ = false;
  bool hearsTriggers_ = false;
};

class Object : public Trackable {
public:
  ~Object() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Sets the layer on this object and every descendant.
  void SetLayerRecursively(int layer);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activates or deactivates the object. Behaviours of the subtree whose active-in-hierarchy state changes get
  // OnEnable/OnDisable (Awake first, the first time); deactivation stops their routines and takes their colliders
  // out of the physics world (trigger exits follow after the next physics step).
  void SetActive(bool active);

  // Adds a component; when the object is active and no build batch is open, a behaviour's Awake and OnEnable run
  // before this returns, otherwise when the batch closes (see BuildBatch) or the object first becomes active.
  template <typename T, typename... Args> T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), detail::HearsTriggers<T>());
    return raw;
  }
  template <typename T> T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only with includeInactive.
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->object().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T> T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->object().template GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Some component of this object has trigger hooks (enabled or not): the physics world looks for the overlaps of
  // its colliders only while this or the other side's object listens.
  bool hearsTriggers() const { return triggerListeners_ > 0; }

  // Calls the named handler on every behaviour of this object that registered one; unknown names are ignored
  // (and, unless the message needs no receiver, told to Engine::onUnansweredCall). Returns whether any handler ran.
  bool SendMessage(std::string_view method, const Arg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  // The same for this object and every descendant; unanswered only when no object of the subtree answered.
  void BroadcastMessage(std::string_view method, const Arg& arg = {});

  // A child by name or path "a/b" (inactive children included).
  Object* FindChild(std::string_view path) const;

  bool isDestroyed() const { return pendingDestroy_; }

private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  Object(Scene& scene, std::string name);
  void Attach(std::unique_ptr<Component> c, bool hearsTriggers);
  bool Deliver(std::string_view method, const Arg& arg);
  bool DeliverToSubtree(std::string_view method, const Arg& arg);
  void UpdateActiveInHierarchy(bool parentActive);
  void OnParentChanged();
  template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.children()) ch->object().CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_;
  int layer_ = 0;
  Scene* scene_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  int triggerListeners_ = 0; // components with hearsTriggers()
  std::vector<std::unique_ptr<Component>> components_;
};

// Creates an empty object in the current scene (or under parent, in the parent's scene).
Object* CreateObject(std::string name, Transform* parent = nullptr);
// Destroys the object and its whole subtree at the end of this frame.
void Destroy(Object* object);
// Destroys the object after the given seconds of scaled time.
void Destroy(Object* object, float delaySeconds);
// Removes one component at the end of this frame.
void Destroy(Component* component);
// Keeps the object (a root object) alive across scene loads.
void DontDestroyOnLoad(Object* object);

} // namespace engine
