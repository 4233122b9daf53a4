#pragma once
// What every drawn component shares: an enabled flag, a material, and a sorting order for blended passes.
// Material semantics follow the engine the game was made for: sharedMaterial() is the material as assigned (often
// one material for every copy of a template); the first call to material() replaces it, for this renderer only,
// by a copy that it owns, so a body's behaviour can change its colours without touching any other body.
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Registry.h"

#include <memory>

namespace engine {

class Renderer : public Component {
public:
  Renderer() = default;
  ~Renderer() override = default;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }
  // Drawn this frame: enabled and the object active in the hierarchy.
  bool isVisible() const { return enabled_ && object().activeInHierarchy(); }

  // Among blended things of the same render queue, higher orders draw later (on top).
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The material as assigned, or this renderer's own copy once material() was called; may be empty.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Assigns a (possibly shared) material; any own copy is dropped.
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own material: on the first call a copy of the shared one (or a new default material when
  // there is none) is made and kept; later calls return the same copy.
  const std::shared_ptr<Material>& material();
  bool hasOwnMaterial() const { return ownsMaterial_; }
  // The material's render queue, or the opaque queue without a material.
  int renderQueue() const { return material_ ? material_->renderQueue() : kQueueOpaque; }

  // The world-space box of what is drawn (for culling and sorting); an empty box at the object without data.
  virtual Bounds worldBounds() const;

  // Stable creation order, for ties when sorting.
  uint64_t serial() const { return hook_.serial; }

protected:
  // The shader a renderer without a material falls back on.
  virtual const char* DefaultShader() const { return "Standard"; }
  virtual BlendMode DefaultBlend() const { return BlendMode::Opaque; }

private:
  template <typename> friend class detail::Registry;
  detail::RegistryHook hook_;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  bool enabled_ = true;
  int sortingOrder_ = 0;
};

} // namespace engine
