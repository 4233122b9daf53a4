/*
 * Shrinks a menu uniformly to the tighter of its two screen ratios.
 */
#include "game/ui/MenuFit.h"

#include "uikit/UIRoot.h"

#include <algorithm>

namespace game {

float MenuFit::FitScale(glm::vec2 content, glm::vec2 screen, float margin) {
  if (content.x <= 0.0f || content.y <= 0.0f) return 1.0f;
  // Content 1200x700 on a 1000x800 screen with margin 16 gives 968/1200 = 0.81 across and 768/700
  // = 1.10 down, so 0.81 wins.
  const float sx = std::max(screen.x - 2.0f * margin, 1.0f) / content.x;
  const float sy = std::max(screen.y - 2.0f * margin, 1.0f) / content.y;
  return std::min({1.0f, sx, sy});
}

void MenuFit::Apply() {
  uikit::UIRoot* r = root ? root.get() : uikit::UIRoot::first();
  if (!r) return;
  const float s = FitScale(designSize, r->size(), margin);
  object().transform().SetLocalScale({s, s, 1.0f});
}

} // namespace game
