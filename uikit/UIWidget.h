#pragma once
// Something the UI draws: a rectangle of width x height UI units around its pivot, with a depth (higher on top
// within its panel) and a colour whose alpha multiplies with the panels and widgets above it. Widgets are shown
// and hidden by activating their objects; a widget whose final alpha is 0 draws nothing.
#include "uikit/UIGeometry.h"
#include "uikit/UIRect.h"

#include <glm/glm.hpp>
#include <vector>

namespace uikit {

class UIPanel;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The offset of the pivot inside a rectangle, as fractions: (0,0) bottom left, (1,1) top right.
glm::vec2 PivotOffset(Pivot p);

class UIWidget : public UIRect {
public:
  UIWidget();
  ~UIWidget() override;

  int width() const { return width_; }
  int height() const { return height_; }
  void SetSize(int w, int h);
  void SetWidth(int w) { SetSize(w, height_); }
  void SetHeight(int h) { SetSize(width_, h); }
  Pivot pivot() const { return pivot_; }
  void SetPivot(Pivot p);
  int depth = 0;

  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& c) {
    if (bakesColor() && c != color_) dirty_ = true;
    color_ = c;
  }
  // Whether the geometry carries the widget's colours itself (labels with effects); the renderer then only
  // multiplies by the final alpha.
  virtual bool bakesColor() const { return false; }
  float alpha() const override { return color_.a; }
  void SetAlpha(float a) override { color_.a = a; }
  // Colour with the final alpha of the UI tree.
  glm::vec4 finalColor() const { return {color_.r, color_.g, color_.b, finalAlpha()}; }

  // The rectangle in local space: bottom-left and top-right corners.
  glm::vec2 localMin() const;
  glm::vec2 localMax() const;
  // The four corners in world space (bottom-left, top-left, top-right, bottom-right).
  std::vector<glm::vec3> worldCorners() const;

  // The nearest panel above, or nullptr.
  UIPanel* panel() const;
  int panelDepth() const;

  // The geometry, rebuilt when something it depends on changed.
  const UIGeometry& geometry();
  void MarkChanged() { dirty_ = true; }
  // Order of creation, the last tie-breaker of the drawing order.
  uint64_t serial() const { return serial_; }

  // Every widget that exists (any scene), in creation order.
  static const std::vector<UIWidget*>& All();

protected:
  virtual void OnFill(UIGeometry& g) = 0;
  // Called when the size changed (buttons resize their colliders).
  virtual void OnResize() {}
  // True when cached geometry went stale for a reason of its own (the font atlas started again).
  virtual bool IsStale() const { return false; }

private:
  int width_ = 100;
  int height_ = 100;
  Pivot pivot_ = Pivot::Center;
  glm::vec4 color_{1.0f};
  UIGeometry geometry_;
  bool dirty_ = true;
  uint64_t serial_;
};

// The widgets that a UI camera with this culling mask draws, bottom first: by panel depth, then widget depth, then
// creation. Only active widgets with some alpha.
std::vector<UIWidget*> CollectDrawList(uint32_t cullingMask);

} // namespace uikit
