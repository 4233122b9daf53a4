/*
 * Looks for a live root object by name in the persistent scene, then the active one, and delivers
 * the call to it as a message.
 */
#include "game/services/NativeCallback.h"

#include "engine/core/Engine.h"

#include <string>

namespace game {
namespace {
engine::Object* FindRoot(engine::Scene& scene, std::string_view name) {
  for (engine::Object* o : scene.rootObjects())
    if (!o->isDestroyed() && o->name() == name) return o;
  return nullptr;
}
} // namespace

bool SendNativeCallback(std::string_view objectName, std::string_view method, std::string_view argument) {
  engine::Engine* e = engine::Engine::TryGet();
  if (!e) return false;
  engine::Object* target = FindRoot(e->persistentScene(), objectName);
  if (!target) target = FindRoot(e->activeScene(), objectName);
  if (!target) return false;
  // The text is copied into a string, so the message does not point into the caller's buffer.
  return target->SendMessage(method, engine::Arg(std::string(argument)));
}

} // namespace game
