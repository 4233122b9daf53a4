#pragma once
// What UI elements hear from the pointer (mouse or finger): press and release, click (released over the element it
// was pressed on), hover (mouse only) and drag (screen pixels moved since the last frame while pressed).
#include <glm/glm.hpp>

namespace uikit {

class UIEventListener {
public:
  virtual ~UIEventListener() = default;
  virtual void OnPress(bool /*pressed*/) {}
  virtual void OnClick() {}
  virtual void OnHover(bool /*over*/) {}
  virtual void OnDrag(glm::vec2 /*delta*/) {}
};

} // namespace uikit
