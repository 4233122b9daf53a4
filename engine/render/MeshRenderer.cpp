/*
 * Lets filters share one mesh until one of them asks for its own, and has the renderer draw and
 * measure whatever mesh the filter on its object holds at that moment.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  owns_ = false;
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
  if (!owns_) {
    // The copy leaves the shared mesh untouched for its other holders; a filter with no mesh gets
    // an empty one to fill.
    mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    owns_ = true;
  }
  return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  owns_ = true;
}

void MeshRenderer::OnAttach() { detail::Registry<MeshRenderer>::Add(this); }

void MeshRenderer::OnDetach() { detail::Registry<MeshRenderer>::Remove(this); }

MeshFilter* MeshRenderer::Filter() const {
  // The filter is usually added just before or after the renderer: look it up until found, then keep it.
  if (MeshFilter* f = filter_.get(); f && !f->isPendingDestroy()) return f;
  MeshFilter* f = object().GetComponent<MeshFilter>();
  // A failed lookup stores null, so the next call searches again.
  filter_ = Ref<MeshFilter>(f);
  return f;
}

std::shared_ptr<Mesh> MeshRenderer::drawnMesh() const {
  MeshFilter* f = Filter();
  return f ? f->sharedMesh() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
  std::shared_ptr<Mesh> m = drawnMesh();
  if (!m) return Renderer::worldBounds();
  return m->bounds().Transformed(transform().localToWorldMatrix());
}

} // namespace engine
