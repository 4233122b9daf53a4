/*
 * Reads and writes the clock state held by the running Engine and keeps none of its own.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
  const TimeState& t = Engine::Get().time();
  // Inside a fixed step the scale only turns the step on or off: at timeScale 0.5 this still gives
  // the full 0.02.
  return t.inFixedStep ? t.fixedDeltaTime * (t.timeScale > 0 ? 1.0f : 0.0f) : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Get().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Get().time().fixedDeltaTime; }
float Time::timeScale() { return Engine::Get().time().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Get().time().timeScale = scale < 0 ? 0 : scale; }
float Time::time() { return static_cast<float>(Engine::Get().time().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::Get().time().unscaledTime); }
uint64_t Time::frameCount() { return Engine::Get().time().frameCount; }

} // namespace engine
