/*
 * Makes a single component on first request and applies its frame-rate settings at that moment, so
 * later calls to share() just return it.
 */
#include "game/core/TempSetting.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Runtime.h"

namespace game {
namespace {
// The run's instance.
struct Instance {
  engine::Ref<TempSetting> setting;
};
engine::Ref<TempSetting>& TheInstance() { return engine::Runtime::Current().State<Instance>().setting; }
} // namespace

TempSetting& TempSetting::share() {
  if (TempSetting* t = TheInstance().get()) return *t;
  engine::Object* object = engine::CreateObject("TempSetting");
  engine::DontDestroyOnLoad(object);
  TempSetting* setting = object->AddComponent<TempSetting>();
  TheInstance() = setting;
  engine::Application::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(kFrameRate);
  return *setting;
}

void TempSetting::Destory() {
  if (TempSetting* t = TheInstance().get()) engine::Destroy(&t->object());
  // Cleared at once although the object lasts until the end of the frame, so exists() turns false
  // immediately and a following share() makes a new instance.
  TheInstance().reset();
}

bool TempSetting::exists() { return static_cast<bool>(TheInstance()); }

} // namespace game
