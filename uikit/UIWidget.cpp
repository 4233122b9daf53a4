/*
 * Keeps the list of living widgets, caches the geometry of each and works out the drawing order.
 * Construction and destruction maintain the list. Changes raise a dirty flag, and geometry()
 * refills through OnFill() when next asked; CollectDrawList() filters the list and sorts what is
 * left.
 */
#include "uikit/UIWidget.h"

#include "uikit/UIPanel.h"

#include <algorithm>

namespace uikit {
namespace {
// The function-local static is created on first use, so a widget built during static
// initialisation still finds a list.
std::vector<UIWidget*>& Registry() {
  static std::vector<UIWidget*> all;
  return all;
}
uint64_t nextSerial = 1;
} // namespace

glm::vec2 PivotOffset(Pivot p) {
  switch (p) {
  case Pivot::TopLeft:
    return {0.0f, 1.0f};
  case Pivot::Top:
    return {0.5f, 1.0f};
  case Pivot::TopRight:
    return {1.0f, 1.0f};
  case Pivot::Left:
    return {0.0f, 0.5f};
  case Pivot::Center:
    return {0.5f, 0.5f};
  case Pivot::Right:
    return {1.0f, 0.5f};
  case Pivot::BottomLeft:
    return {0.0f, 0.0f};
  case Pivot::Bottom:
    return {0.5f, 0.0f};
  case Pivot::BottomRight:
    return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}

UIWidget::UIWidget() : serial_(nextSerial++) { Registry().push_back(this); }

UIWidget::~UIWidget() {
  auto& r = Registry();
  // std::remove keeps the others in sequence, which preserves creation order.
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<UIWidget*>& UIWidget::All() { return Registry(); }

void UIWidget::SetSize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  // The new size and the flag are set before OnResize(), so an override already sees the final
  // state.
  dirty_ = true;
  OnResize();
}

void UIWidget::SetPivot(Pivot p) {
  if (p == pivot_) return;
  pivot_ = p;
  dirty_ = true;
  OnResize();
}

glm::vec2 UIWidget::localMin() const {
  const glm::vec2 o = PivotOffset(pivot_);
  // A centre pivot on a width of 100 puts the left edge at -50, a left pivot at 0.
  return {-o.x * static_cast<float>(width_), -o.y * static_cast<float>(height_)};
}

glm::vec2 UIWidget::localMax() const {
  return localMin() + glm::vec2(static_cast<float>(width_), static_cast<float>(height_));
}

std::vector<glm::vec3> UIWidget::worldCorners() const {
  const glm::vec2 a = localMin(), b = localMax();
  const auto& t = transform();
  return {t.TransformPoint({a.x, a.y, 0}), t.TransformPoint({a.x, b.y, 0}), t.TransformPoint({b.x, b.y, 0}),
          t.TransformPoint({b.x, a.y, 0})};
}

UIPanel* UIWidget::panel() const {
  // Starts at the widget's own transform, unlike parentRect(), so a panel on the same object
  // counts.
  for (const engine::Transform* t = &transform(); t; t = t->parent())
    if (auto* p = t->object().GetComponent<UIPanel>()) return p;
  return nullptr;
}

int UIWidget::panelDepth() const {
  const UIPanel* p = panel();
  return p ? p->depth : 0;
}

const UIGeometry& UIWidget::geometry() {
  if (dirty_ || IsStale()) {
    geometry_.Clear();
    OnFill(geometry_);
    // Cleared after OnFill(), so a change marked during the fill does not force another rebuild.
    dirty_ = false;
  }
  return geometry_;
}

std::vector<UIWidget*> CollectDrawList(uint32_t cullingMask) {
  struct Item {
    UIWidget* w;
    int panelDepth;
  };
  std::vector<Item> items;
  for (UIWidget* w : UIWidget::All()) {
    if (w->isPendingDestroy() || !w->enabled() || !w->object().activeInHierarchy()) continue;
    const int layer = w->object().layer();
    // The range test comes first because shifting by a negative or too large layer is undefined.
    if (layer < 0 || layer > 31 || !(cullingMask & (1u << layer))) continue;
    if (w->finalAlpha() <= 0.001f) continue;
    // Panel depth is stored once per widget, since looking it up climbs the hierarchy and sorting
    // compares repeatedly.
    items.push_back({w, w->panelDepth()});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.w->depth != b.w->depth) return a.w->depth < b.w->depth;
    // Serials are unique, so no ties remain and the unstable std::sort still gives a repeatable
    // order.
    return a.w->serial() < b.w->serial();
  });
  std::vector<UIWidget*> out;
  out.reserve(items.size());
  for (const auto& i : items) out.push_back(i.w);
  return out;
}

} // namespace uikit
