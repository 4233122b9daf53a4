#pragma once
// TO THE ENGINEER REPLACING THIS STUB: first read /tmp/briefs/common.md (house rules, build dir, commit rules) and follow it; remove this line.
// The physics world (Bullet behind this header): colliders, triggers, rigid bodies and casts.
namespace engine {
class PhysicsWorld {
public:
  PhysicsWorld();
  ~PhysicsWorld();
  // One fixed step: moves rigid bodies, then delivers trigger enter/stay/exit.
  void Step(float dt);
};
} // namespace engine
