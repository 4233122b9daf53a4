#pragma once
// Helpers for the physics tests: objects with sphere and box colliders, and a behaviour that counts the trigger
// events it receives into a record that outlives it (so a test can read it after the object is destroyed).
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"

#include <memory>
#include <string>
#include <vector>

namespace physics_test {

struct TriggerLog {
  int enters = 0;
  int stays = 0;
  int exits = 0;
  // "enter:B", "stay:B", "exit:B" with the other collider's object name, in order.
  std::vector<std::string> events;
  std::string Last() const { return events.empty() ? "" : events.back(); }
};

struct TriggerCounter : engine::Behaviour {
  std::shared_ptr<TriggerLog> log = std::make_shared<TriggerLog>();
  void OnTriggerEnter(engine::Collider& other) override {
    ++log->enters;
    log->events.push_back("enter:" + other.object().name());
  }
  void OnTriggerStay(engine::Collider& other) override {
    ++log->stays;
    log->events.push_back("stay:" + other.object().name());
  }
  void OnTriggerExit(engine::Collider& other) override {
    ++log->exits;
    log->events.push_back("exit:" + other.object().name());
  }
};

inline engine::SphereCollider* AddSphere(engine::Object* o, float radius, bool trigger) {
  auto* c = o->AddComponent<engine::SphereCollider>();
  c->SetRadius(radius);
  c->SetTrigger(trigger);
  return c;
}

inline engine::Object* Sphere(const std::string& name, const glm::vec3& at, float radius, bool trigger = true) {
  engine::Object* o = engine::CreateObject(name);
  o->transform().SetPosition(at);
  AddSphere(o, radius, trigger);
  return o;
}

inline engine::Object* Box(const std::string& name, const glm::vec3& at, const glm::vec3& size,
                           const glm::vec3& eulerDegrees = glm::vec3(0.0f), bool trigger = true) {
  engine::Object* o = engine::CreateObject(name);
  o->transform().SetPosition(at);
  o->transform().SetEulerAngles(eulerDegrees);
  auto* c = o->AddComponent<engine::BoxCollider>();
  c->SetSize(size);
  c->SetTrigger(trigger);
  return o;
}

// Adds a counter and returns its log.
inline std::shared_ptr<TriggerLog> Count(engine::Object* o) { return o->AddComponent<TriggerCounter>()->log; }

// One frame of exactly one fixed step (0.02 s).
inline void Step(engine::Engine& e, int steps = 1) {
  for (int i = 0; i < steps; ++i) e.Frame(0.02f);
}

} // namespace physics_test
