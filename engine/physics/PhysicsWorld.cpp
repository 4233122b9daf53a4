#include "engine/physics/PhysicsWorld.h"
// TO THE ENGINEER REPLACING THIS STUB: first read /tmp/briefs/common.md (house rules, build dir, commit rules) and follow it; remove this line.
namespace engine {
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
} // namespace engine
