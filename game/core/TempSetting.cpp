#include "game/core/TempSetting.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace game {
namespace {
engine::Ref<TempSetting> instance;
} // namespace

TempSetting& TempSetting::share() {
  if (TempSetting* t = instance.get()) return *t;
  engine::Object* object = engine::CreateObject("TempSetting");
  engine::DontDestroyOnLoad(object);
  TempSetting* setting = object->AddComponent<TempSetting>();
  instance = setting;
  engine::Application::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(kFrameRate);
  return *setting;
}

void TempSetting::Destory() {
  if (TempSetting* t = instance.get()) engine::Destroy(&t->object());
  instance.reset();
}

bool TempSetting::exists() { return static_cast<bool>(instance); }

} // namespace game
