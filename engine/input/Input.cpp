#include "engine/input/Input.h"
namespace engine {
void Input::BeginFrame(float) {}
void Input::EndFrame() {}
} // namespace engine
