#pragma once
// The per-frame input snapshot.
namespace engine {
class Input {
public:
  void BeginFrame(float dt);
  void EndFrame();
};
} // namespace engine
