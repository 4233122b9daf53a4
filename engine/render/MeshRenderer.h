#pragma once
// A mesh drawn on an object: MeshFilter holds the mesh (a body's sphere, a ring, a forming body's layer of merged
// rocks), MeshRenderer draws it with its material. The mesh follows the same rule as materials: sharedMesh() is
// the mesh as assigned, mesh() gives this filter its own copy on first use so editing it changes no other object.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

class MeshFilter : public Component {
public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  // Assigns a (possibly shared) mesh; any own copy is dropped.
  void SetSharedMesh(std::shared_ptr<Mesh> m);
  // This filter's own mesh: a copy of the shared one made on the first call (a new empty mesh when none).
  const std::shared_ptr<Mesh>& mesh();
  // Assigns a mesh as this filter's own (a freshly combined layer): mesh() will not copy it again.
  void SetMesh(std::shared_ptr<Mesh> m);

private:
  std::shared_ptr<Mesh> mesh_;
  bool owns_ = false;
};

class MeshRenderer : public Renderer {
public:
  // Every mesh renderer in existence (order not meaningful).
  static const std::vector<MeshRenderer*>& All() { return detail::Registry<MeshRenderer>::all(); }

  // The mesh of the MeshFilter on the same object, or nullptr.
  std::shared_ptr<Mesh> drawnMesh() const;
  Bounds worldBounds() const override;

  void OnAttach() override;
  void OnDetach() override;

private:
  MeshFilter* Filter() const;
  mutable Ref<MeshFilter> filter_;
};

} // namespace engine
