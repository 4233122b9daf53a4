/*
 * Draws each camera's view with OpenGL, first into target textures and then into the framebuffer
 * the host passes. For each camera, DrawCamera binds the target, clears it, has the DrawList plan
 * the draws and submits the resulting commands. While planning, the list calls back into Impl for
 * programs, meshes and textures, which may upload them. Init must succeed first; until then Render
 * only resets the statistics. The methods share GL state: each draw sets the blending and culling
 * it needs, and some put the depth test back for the next. Calls need the context current on the
 * calling thread.
 */
#include "render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "render/Context.h"
#include "render/DrawList.h"
#include "render/GpuCache.h"
#include "render/ShaderLibrary.h"
#include "uikit/Font.h"
#include "uikit/UICamera.h"

#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <set>

namespace render {
namespace {

using engine::BlendMode;

// The one shader that Init insists on.
const std::string kStandard = "Standard";

// UI cameras get no star background, and the plan is told to build for UI.
bool IsUICamera(const engine::Camera& cam) { return cam.object().GetComponent<uikit::UICamera>() != nullptr; }

} // namespace

// The GL backend: it owns the GPU's copies, the programs and the pictures of the background, answers the plan's
// questions from them, and submits each camera's plan as it comes.
struct Renderer::Impl : DrawResources {
  RendererOptions options;
  // Null until Init has succeeded; Render and the destructor take that as the sign that no GL
  // objects exist.
  std::unique_ptr<ShaderLibrary> shaders;
  GpuCache cache;
  DrawList plan;
  GLuint dynamicVao = 0, dynamicVbo = 0, dynamicEbo = 0;
  GLuint whiteTexture = 0, blackTexture = 0, fontTexture = 0;
  // The atlas version last uploaded to fontTexture.
  uint64_t fontVersion = 0;
  // Has no attributes. A core context needs some vertex array bound even for a draw that computes
  // its corners from gl_VertexID.
  GLuint emptyVao = 0;
  GLuint instanceVbo = 0;
  // Pictures of the background, by viewport size, colour and gradient; the copy program puts one on screen.
  struct Backdrop {
    GLuint fbo = 0, texture = 0;
    int width = 0, height = 0;
    glm::vec4 colour{0.0f};
    bool gradient = false;
    // Frame number of the last use; the picture with the lowest gives way when a new one needs
    // room.
    uint64_t lastUse = 0;
  };
  std::vector<Backdrop> backdrops;
  uint64_t frameNumber = 0;
  ShaderProgram backdropCopy;
  // A camera's target texture's framebuffer and depth buffer, kept while the texture lives (SweepTargets).
  struct TargetBuffers {
    GLuint fbo = 0;
    GLuint depth = 0;
    // Size the depth buffer was allocated for. The initial 0 makes the first use allocate it.
    int width = 0;
    int height = 0;
    // Weak, so that this entry does not keep the texture alive; once it expires, the buffers can
    // go.
    std::weak_ptr<const engine::Texture> source;
  };
  std::map<uint64_t, TargetBuffers> targetFramebuffers; // camera target texture id -> its buffers
  void SweepTargets(bool all);
  // Unscaled seconds since the last sweep.
  float sweepClock = 0.0f;
  int screenCameras = 0; // cameras drawn to the screen so far this frame
  // Names already warned about, so a missing picture logs once and not every frame.
  std::set<std::string, std::less<>> missingTextures;
  // Points at the renderer's own statistics; Render sets it before any camera is drawn.
  FrameStats* stats = nullptr;

  // What the plan asks.
  const ShaderProgram* Program(const std::string& name) override { return shaders->Get(name); }
  const GpuMesh* Mesh(const std::shared_ptr<engine::Mesh>& mesh) override { return cache.Mesh(mesh); }
  uint32_t Texture(const std::shared_ptr<engine::Texture>& t) override { return TextureFor(t, true); }
  uint32_t UITexture(const std::string& name) override;

  void MakeDefaults();
  // An id of 0 from the cache means there is nothing to bind, so a 1 x 1 texture takes its place
  // and the shader's product keeps a known value.
  GLuint TextureFor(const std::shared_ptr<engine::Texture>& t, bool white) {
    const GLuint id = cache.Texture(t);
    return id ? id : (white ? whiteTexture : blackTexture);
  }
  void SetBlend(BlendMode mode, bool depthWrite);
  void SetCull(engine::CullMode mode);
  void ApplyMaterial(const ShaderProgram& p, const engine::Material* m);
  void SetCommon(const ShaderProgram& p, const glm::mat4& model);
  void DrawCamera(engine::Camera& cam, int width, int height, GLuint screenFramebuffer);
  void Clear(engine::Camera& cam, bool toScreen, bool first);
  // The background shader's picture of a viewport, drawn once per size and colour and copied in every frame.
  void DrawBackground(const ShaderProgram& p, const glm::vec4& colour, bool gradient, int x, int y, int w, int h,
                      GLuint fbo);
  // The plan's commands.
  void Submit();
  void DrawMesh(const DrawCommand& c);
  void DrawInstanced(const DrawCommand& c);
  void DrawBatch(const DrawCommand& c);
  void BindLightSet(const ShaderProgram& p, const int* index, int count);
};

// Runs once, at the end of Init: it needs the shader library's target to build the copy program.
void Renderer::Impl::MakeDefaults() {
  auto make = [](uint32_t rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
  };
  whiteTexture = make(0xFFFFFFFFu);
  // On a little-endian machine the bytes read 0, 0, 0, 255: black but opaque.
  blackTexture = make(0xFF000000u);
  glGenVertexArrays(1, &emptyVao);
  glGenVertexArrays(1, &dynamicVao);
  glGenBuffers(1, &dynamicVbo);
  glGenBuffers(1, &dynamicEbo);
  // The vertex array records the element buffer and, with each attribute pointer, the array buffer
  // bound at that moment. So both are bound before the pointers are set.
  glBindVertexArray(dynamicVao);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicEbo);
  const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, color)));
  // Attribute 1 has no array here, so each batch vertex reads this constant. It belongs to the
  // context, not to the vertex array.
  glVertexAttrib3f(1, 0.0f, 0.0f, -1.0f);
  glBindVertexArray(0);
  glGenBuffers(1, &instanceVbo);
  // An id of 0 tells DrawBackground to draw the background directly instead of copying a picture.
  if (!ShaderLibrary::Build(BackdropCopySource(), backdropCopy, shaders->target())) backdropCopy.id = 0;
}

// Vertices 0, 1 and 2 come out at (-1, -1), (3, -1) and (-1, 3), one triangle that covers the
// whole viewport without a vertex buffer. gl_FragCoord counts from the framebuffer's corner, so
// u_Origin shifts it back to the picture's first texel.
ShaderSource Renderer::BackdropCopySource() {
  // One texel a pixel, from the viewport's corner.
  ShaderSource copy;
  copy.text = "uniform sampler2D u_Texture;\nuniform ivec2 u_Origin;\n"
              "#ifdef VERTEX\nvoid main() {\n"
              "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
              "  gl_Position = vec4(p, 1.0, 1.0);\n}\n#endif\n"
              "#ifdef FRAGMENT\nout vec4 o_Color;\nvoid main() {\n"
              "  o_Color = texelFetch(u_Texture, ivec2(gl_FragCoord.xy) - u_Origin, 0);\n}\n#endif\n";
  copy.files = {"(background copy)"};
  return copy;
}

// Turns a sprite's texture name into a GL id. An empty name is a plain coloured quad, and a
// missing picture is white too, so the caller can bind the result without a check.
uint32_t Renderer::Impl::UITexture(const std::string& name) {
  if (name.empty()) return whiteTexture;
  if (name == "ui/font") {
    uikit::Font& font = uikit::Font::Get();
    // The Text shader reads the coverage from the red channel: without a font, full coverage, so labels show as
    // blocks of their colour.
    if (!font.ok()) return whiteTexture;
    if (!fontTexture) {
      glGenTextures(1, &fontTexture);
      glBindTexture(GL_TEXTURE_2D, fontTexture);
      // One channel on the GPU, the glyph's coverage, which the Text shader reads from red (WebGL swizzles nothing).
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      fontVersion = 0;
    }
    // Uploads the whole atlas again, but only after its version has changed, not each frame.
    if (fontVersion != font.atlasVersion()) {
      glBindTexture(GL_TEXTURE_2D, fontTexture);
      // Rows hold one byte a texel; this tells GL that they are packed without padding.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      const int s = uikit::Font::kAtlasSize;
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, s, s, 0, GL_RED, GL_UNSIGNED_BYTE, font.atlasPixels().data());
      // The minifying filter reads mipmaps, so without them the texture would be incomplete; they
      // also have to follow each upload.
      glGenerateMipmap(GL_TEXTURE_2D);
      fontVersion = font.atlasVersion();
    }
    return fontTexture;
  }
  // A texture a camera draws into has its pixels on the GPU only.
  auto t = engine::TextureLibrary::Shared().Find(name);
  const GLuint id = t ? cache.Texture(t) : 0;
  if (!id) {
    // insert reports true only for a name not seen before.
    if (missingTextures.insert(name).second) engine::Log::Warning("render: no pixels for UI texture \"{}\"", name);
    return whiteTexture;
  }
  return id;
}

// Also sets depth writing, which stays as it is until the next call or clear.
void Renderer::Impl::SetBlend(BlendMode mode, bool depthWrite) {
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    if (mode == BlendMode::Additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
}

void Renderer::Impl::SetCull(engine::CullMode mode) {
  if (mode == engine::CullMode::Off) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(mode == engine::CullMode::Back ? GL_BACK : GL_FRONT);
}

// Fills the program's uniforms from the material; a null material leaves white textures and the
// fallback values. The program must be in use already, so SetCommon comes first.
void Renderer::Impl::ApplyMaterial(const ShaderProgram& p, const engine::Material* m) {
  for (const MaterialUniform& u : p.material) {
    if (u.textureUnit >= 0) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
      // White multiplies to no change, so an empty texture slot leaves the material's colour as it
      // is.
      GLuint id = whiteTexture;
      if (m)
        for (const auto& slot : m->textures())
          if (slot.id == u.property && slot.texture) id = TextureFor(slot.texture, true);
      glBindTexture(GL_TEXTURE_2D, id);
      continue;
    }
    glm::vec4 v = u.fallback;
    if (u.stProperty >= 0) {
      if (m)
        for (const auto& slot : m->textures())
          if (slot.id == u.stProperty) v = glm::vec4(slot.scale, slot.offset);
    } else if (m) {
      bool found = false;
      // A vector of that name wins. Only without one is a float looked up, and it is spread over
      // all four components.
      for (const auto& f : m->vectors())
        if (f.id == u.property) v = f.value, found = true;
      if (!found)
        for (const auto& f : m->floats())
          if (f.id == u.property) v = glm::vec4(f.value);
    }
    SetUniform(u.location, u.type, v);
  }
  // Later code binds its texture without naming a unit, so unit 0 is made active again.
  glActiveTexture(GL_TEXTURE0);
}

// Puts the program in use and sets the uniforms shared by all draws. A program without one of them
// reports a negative location, and the work for it is skipped.
void Renderer::Impl::SetCommon(const ShaderProgram& p, const glm::mat4& model) {
  glUseProgram(p.id);
  if (GLint l = p.Uniform("u_ViewProj"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(plan.viewProj()));
  if (GLint l = p.Uniform("u_View"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(plan.view()));
  if (GLint l = p.Uniform("u_Model"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(model));
  if (GLint l = p.Uniform("u_NormalMatrix"); l >= 0) {
    // Under uneven scale the plain matrix would tilt normals off their surface; the inverse
    // transpose keeps them at right angles to it.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(n));
  }
  if (GLint l = p.Uniform("u_CameraPos"); l >= 0) glUniform3fv(l, 1, glm::value_ptr(plan.cameraPosition()));
  if (GLint l = p.Uniform("u_CameraForward"); l >= 0) glUniform3fv(l, 1, glm::value_ptr(plan.cameraForward()));
  if (GLint l = p.Uniform("u_Time"); l >= 0) glUniform1f(l, engine::Time::time());
}

// Copies the chosen lights out of the plan's list by index. A program without u_PointCount takes
// no point lights, so nothing is sent.
void Renderer::Impl::BindLightSet(const ShaderProgram& p, const int* index, int n) {
  const GLint countLoc = p.Uniform("u_PointCount");
  if (countLoc < 0) return;
  glm::vec4 pos[LightSet::kMost]{}, col[LightSet::kMost]{};
  n = std::min(n, LightSet::kMost);
  for (int i = 0; i < n; ++i) {
    const PointLight& l = plan.lights()[static_cast<size_t>(index[i])];
    pos[i] = glm::vec4(l.position, 1.0f);
    col[i] = l.colorRange;
  }
  glUniform1i(countLoc, n);
  // Sends as many entries as the program has slots, not just n: with 2 lights and 4 slots the last
  // two are zeros, which clears what an earlier draw left there.
  const GLsizei slots = std::clamp(p.pointLights, 1, LightSet::kMost);
  if (GLint l = p.Uniform("u_PointPos"); l >= 0) glUniform4fv(l, slots, glm::value_ptr(pos[0]));
  if (GLint l = p.Uniform("u_PointColor"); l >= 0) glUniform4fv(l, slots, glm::value_ptr(col[0]));
}

// Draws one mesh with its own model matrix. It leaves the depth test alone and relies on it being
// on.
void Renderer::Impl::DrawMesh(const DrawCommand& c) {
  const ShaderProgram& p = *c.program;
  const MeshDraw& d = plan.meshes()[c.first];
  const engine::Material* m = d.renderer->sharedMaterial().get();
  SetCommon(p, d.renderer->transform().localToWorldMatrix());
  ApplyMaterial(p, m);
  BindLightSet(p, c.lights.index.data(), c.lights.count);
  // Tells the shader which optional properties the material really sets, which the fallback values
  // alone would not show.
  for (const ShaderProgram::Presence& has : p.presence)
    glUniform1i(has.location, MaterialSets(m, has.property) ? 1 : 0);
  // Without a material the mesh is opaque, writes depth and hides its back faces.
  SetBlend(m ? m->blendMode() : BlendMode::Opaque, m ? m->zWrite() : true);
  // A culling mode fixed by the program goes before the material's.
  SetCull(p.traits.cull.value_or(m ? m->cullMode() : engine::CullMode::Back));
  glBindVertexArray(d.mesh->vao);
  glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats->drawCalls;
  stats->triangles += d.mesh->indexCount / 3;
}

// Draws c.count copies in one call. The first mesh of the run supplies the geometry, material and
// lights for all of them, so the plan may group only draws that share these.
void Renderer::Impl::DrawInstanced(const DrawCommand& c) {
  const ShaderProgram& p = *c.program;
  const MeshDraw& first = plan.meshes()[c.first];
  const GpuMesh* g = first.mesh;
  const engine::Material* m = first.renderer->sharedMaterial().get();
  // The real model matrices come per copy from the buffer, so the uniform is the identity.
  SetCommon(p, glm::mat4(1.0f));
  ApplyMaterial(p, m);
  BindLightSet(p, c.lights.index.data(), c.lights.count);
  for (const ShaderProgram::Presence& has : p.presence)
    glUniform1i(has.location, MaterialSets(m, has.property) ? 1 : 0);
  SetBlend(m ? m->blendMode() : BlendMode::Opaque, m ? m->zWrite() : true);
  SetCull(p.traits.cull.value_or(m ? m->cullMode() : engine::CullMode::Back));
  // Per copy: the model matrix (16 floats), then the per-copy parameters' vectors (4 each).
  const size_t stride = 16 + 4 * static_cast<size_t>(p.slots);
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // New storage for each draw, so the driver need not wait for an earlier draw that still reads
  // the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.count * stride * sizeof(float)),
               plan.instanceData().data() + c.instanceFirst, GL_STREAM_DRAW);
  const auto bytes = static_cast<GLsizei>(stride * sizeof(float));
  std::array<GLuint, 4 + ShaderLibrary::kMaxInstancedSlots> used{};
  size_t usedCount = 0;
  auto attribute = [&](GLuint index, size_t offsetFloats) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, bytes,
                          reinterpret_cast<void*>(offsetFloats * sizeof(float))); // NOLINT(performance-no-int-to-ptr)
    // Divisor 1 moves the attribute on once per copy instead of once per vertex.
    glVertexAttribDivisor(index, 1);
    used[usedCount++] = index;
  };
  // A matrix attribute takes four locations, one for each column.
  for (GLuint col = 0; col < 4; ++col) attribute(ShaderLibrary::kInstanceModelAttribute + col, 4 * col);
  for (int i = 0; i < p.slots; ++i)
    attribute(ShaderLibrary::kInstanceParamAttribute + static_cast<GLuint>(i), 16 + 4 * static_cast<size_t>(i));
  glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(c.count));
  // The mesh's vertex array goes back to drawing one copy.
  for (size_t i = 0; i < usedCount; ++i) {
    // The vertex array is the mesh's own and DrawMesh uses it as well; left enabled, these
    // attributes would keep pointing into instanceVbo.
    glVertexAttribDivisor(used[i], 0);
    glDisableVertexAttribArray(used[i]);
  }
  ++stats->drawCalls;
  stats->triangles += g->indexCount / 3 * static_cast<int>(c.count);
}

// Draws geometry the plan has already placed, so the model matrix is the identity.
void Renderer::Impl::DrawBatch(const DrawCommand& c) {
  SetCommon(*c.program, glm::mat4(1.0f));
  ApplyMaterial(*c.program, c.material);
  glActiveTexture(GL_TEXTURE0);
  // Comes after ApplyMaterial on purpose: the batch's own texture replaces whatever the material
  // put on unit 0.
  glBindTexture(GL_TEXTURE_2D, c.texture);
  // Batches never write depth, whatever their blend mode.
  SetBlend(c.blend, false);
  glDisable(GL_CULL_FACE);
  if (c.depthTest)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  glBindVertexArray(dynamicVao);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
  // Only this batch's vertices are uploaded, beginning at c.first, so its indices have to count
  // from 0 at that vertex.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.count * sizeof(BatchVertex)),
               plan.vertices().data() + c.first, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicEbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.indexCount * sizeof(uint32_t)),
               plan.indices().data() + c.indexFirst, GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT, nullptr);
  ++stats->drawCalls;
  stats->triangles += static_cast<int>(c.indexCount / 3);
  // Mesh draws do not set the depth test themselves, so a batch that turned it off must not leave
  // it so.
  glEnable(GL_DEPTH_TEST);
}

// Keeps the plan's order, on which blended draws depend.
void Renderer::Impl::Submit() {
  for (const DrawCommand& c : plan.commands()) {
    switch (c.kind) {
    case DrawCommand::Kind::Mesh:
      DrawMesh(c);
      break;
    case DrawCommand::Kind::Instanced:
      DrawInstanced(c);
      break;
    case DrawCommand::Kind::Batch:
      DrawBatch(c);
      break;
    }
  }
}

// Clears just the camera's part of the target, as DrawCamera has set the scissor to it. It may
// then draw the background over the cleared colour.
void Renderer::Impl::Clear(engine::Camera& cam, bool toScreen, bool first) {
  const engine::CameraClearFlags flags = cam.clearFlags();
  if (flags == engine::CameraClearFlags::Nothing) return;
  // glClear obeys the depth mask, and the last batch of the previous camera leaves it off.
  glDepthMask(GL_TRUE);
  if (flags == engine::CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
    return;
  }
  glm::vec4 c = cam.backgroundColor();
  const bool sky = flags == engine::CameraClearFlags::Skybox;
  // A sky camera gets this fixed colour; its own background colour is not used.
  if (sky) c = glm::vec4(0.012f, 0.016f, 0.045f, 1.0f);
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const bool dark = std::max({c.r, c.g, c.b}) < 0.08f;
  // A sky clear asks for the background on any target. A plain colour gets it only with the star
  // field option on, when dark and for the frame's first screen camera, since a later one would
  // paint over the earlier pictures.
  if (!(sky || (options.starField && dark && toScreen && first)) || IsUICamera(cam)) return;
  // The background pass: the clear colour in u_Background, unscaled time (it twinkles on through a pause) and
  // u_Gradient 1 for sky clears.
  const std::string& background = shaders->BackgroundName();
  if (background.empty()) return;
  const ShaderProgram* p = shaders->Get(background);
  // Get can hand back a program of another name; that one would not draw a background, so the
  // plain clear stays.
  if (!p || p->name != background) return;
  GLint viewport[4] = {0, 0, 1, 1};
  // DrawBackground may switch to a framebuffer of its own, so it is given the current viewport and
  // framebuffer to return to.
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLint fbo = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
  DrawBackground(*p, c, sky, viewport[0], viewport[1], viewport[2], viewport[3], static_cast<GLuint>(fbo));
}

// Finds or draws the picture, then puts it on the target by a blit, by the copy program or,
// failing that, by running the background shader directly. The depth test is off throughout, which
// also stops depth writes, so the cleared depth stays for the scene.
void Renderer::Impl::DrawBackground(const ShaderProgram& p, const glm::vec4& c, bool sky, int x, int y, int w, int h,
                                    GLuint fbo) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao);
  // The background's stars do not move: its picture is drawn once for a size and colour, then copied in with one
  // texture read a pixel, far cheaper than working out the star field for every pixel of every frame.
  Backdrop* picture = nullptr;
  // Size and colour must match exactly. A resized window or a changing colour therefore means a
  // new picture.
  for (Backdrop& b : backdrops)
    if (b.width == w && b.height == h && b.colour == c && b.gradient == sky) picture = &b;
  if (!picture && backdropCopy.id) {
    constexpr size_t kKept = 4; // a screen, a few cameras into textures
    if (backdrops.size() < kKept) {
      backdrops.emplace_back();
      picture = &backdrops.back();
    } else {
      // With all places taken, the picture unused for longest is overwritten. Its texture and
      // framebuffer are kept and only the storage is set anew.
      picture = &*std::min_element(backdrops.begin(), backdrops.end(),
                                   [](const Backdrop& a, const Backdrop& b) { return a.lastUse < b.lastUse; });
    }
    if (!picture->texture) {
      glGenTextures(1, &picture->texture);
      glGenFramebuffers(1, &picture->fbo);
    }
    glBindTexture(GL_TEXTURE_2D, picture->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, picture->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture->texture, 0);
    picture->width = w;
    picture->height = h;
    picture->colour = c;
    picture->gradient = sky;
    // The scissor still holds the camera's rectangle on the target, which would cut into a picture
    // that begins at 0, 0.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glUseProgram(p.id);
    if (GLint l = p.Uniform("u_Background"); l >= 0) glUniform4fv(l, 1, glm::value_ptr(c));
    // The time is fixed at 0, because a kept picture cannot move; the direct path below does the
    // same so that both look alike.
    if (GLint l = p.Uniform("u_Time"); l >= 0) glUniform1f(l, 0.0f);
    if (GLint l = p.Uniform("u_Gradient"); l >= 0) glUniform1f(l, sky ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats->drawCalls;
    // The target, viewport and scissor go back to the state the caller set.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
  }
  GLint samples = 0;
  // Asks about the framebuffer bound for drawing, which is the target again by now.
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  if (picture && samples == 0) {
    // A plain framebuffer takes the picture by a copy of memory (still counted as a call).
    picture->lastUse = frameNumber;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture->fbo);
    glBlitFramebuffer(0, 0, w, h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The blit needed the picture bound for reading; this sets both bindings back to the target.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    ++stats->drawCalls;
    glEnable(GL_DEPTH_TEST);
    return;
  }
  if (picture) {
    // A multisampled one cannot take a copy from a single-sampled picture: it is drawn in, a texel a pixel.
    picture->lastUse = frameNumber;
    glUseProgram(backdropCopy.id);
    if (GLint l = backdropCopy.Uniform("u_Origin"); l >= 0) glUniform2i(l, x, y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture->texture);
  } else {
    // No copy program: the background drawn as it is, every frame.
    glUseProgram(p.id);
    if (GLint l = p.Uniform("u_Background"); l >= 0) glUniform4fv(l, 1, glm::value_ptr(c));
    if (GLint l = p.Uniform("u_Time"); l >= 0) glUniform1f(l, 0.0f);
    if (GLint l = p.Uniform("u_Gradient"); l >= 0) glUniform1f(l, sky ? 1.0f : 0.0f);
  }
  // Serves both branches above: either program makes its triangle from gl_VertexID with no vertex
  // buffer.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats->drawCalls;
  glEnable(GL_DEPTH_TEST);
}

// The order matters: bind the target, set viewport and scissor, clear, plan, then submit. The plan
// takes the viewport's height, so it cannot be built before the target's size is known.
void Renderer::Impl::DrawCamera(engine::Camera& cam, int width, int height, GLuint screenFramebuffer) {
  // Where this camera draws: the screen, or its target texture through a framebuffer of its own.
  GLuint fbo = screenFramebuffer;
  int tw = width, th = height;
  const bool toScreen = !cam.targetTexture();
  if (!toScreen) {
    const auto& target = cam.targetTexture();
    const GLuint tex = cache.RenderTarget(target);
    // Without a texture to draw into, the camera is skipped for this frame.
    if (!tex) return;
    TargetBuffers& t = targetFramebuffers[target->id()];
    if (!t.fbo) {
      glGenFramebuffers(1, &t.fbo);
      glGenRenderbuffers(1, &t.depth);
      t.source = target;
    }
    if (t.width != target->width() || t.height != target->height()) {
      // The depth buffer follows the picture's size (a target texture resized in place).
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target->width(), target->height());
      glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
      t.width = target->width();
      t.height = target->height();
    }
    const GLuint f = t.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    // Attached anew each frame, so the framebuffer follows whatever id the cache returns.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    fbo = f;
    tw = target->width();
    th = target->height();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  const glm::vec4 rc = cam.rect();
  // The camera's rect is in fractions of the target: (0.5, 0, 0.5, 1) on 1280 x 720 gives the
  // right half, 640, 0, 640, 720. Width and height are kept at 1 or more.
  const int vx = static_cast<int>(std::lround(rc.x * static_cast<float>(tw)));
  const int vy = static_cast<int>(std::lround(rc.y * static_cast<float>(th)));
  const int vw = std::max(1, static_cast<int>(std::lround(rc.z * static_cast<float>(tw))));
  const int vh = std::max(1, static_cast<int>(std::lround(rc.w * static_cast<float>(th))));
  glViewport(vx, vy, vw, vh);
  // glClear ignores the viewport; without the scissor a camera with a small rect would wipe the
  // whole target.
  glScissor(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  Clear(cam, toScreen, toScreen && screenCameras == 0);
  // Counted after the clear, so only the first screen camera sees a count of 0.
  if (toScreen) ++screenCameras;

  DrawList::Options planned;
  planned.viewportHeight = vh;
  planned.ui = IsUICamera(cam);
  // Passing itself lets the plan ask for programs, meshes and textures as it goes.
  plan.Build(cam, planned, *this);
  stats->culled += plan.culled();

  glEnable(GL_DEPTH_TEST);
  // Surfaces at equal depth pass, so a second draw of the same geometry shows over the first.
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise here, the opposite of GL's default; SetCull depends on it.
  glFrontFace(GL_CW);
  Submit();
  glDisable(GL_SCISSOR_TEST);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

// Needs the context still current. If Init failed or was never called there are no GL objects, so
// it returns without a GL call.
Renderer::~Renderer() {
  if (!impl_->shaders) return;
  impl_->SweepTargets(true);
  GLuint textures[] = {impl_->whiteTexture, impl_->blackTexture, impl_->fontTexture};
  // GL ignores the name 0, so a font texture that was never made does no harm here.
  glDeleteTextures(3, textures);
  glDeleteVertexArrays(1, &impl_->dynamicVao);
  glDeleteVertexArrays(1, &impl_->emptyVao);
  glDeleteBuffers(1, &impl_->dynamicVbo);
  glDeleteBuffers(1, &impl_->dynamicEbo);
  glDeleteBuffers(1, &impl_->instanceVbo);
  for (auto& b : impl_->backdrops) {
    glDeleteFramebuffers(1, &b.fbo);
    glDeleteTextures(1, &b.texture);
  }
  if (impl_->backdropCopy.id) glDeleteProgram(impl_->backdropCopy.id);
}

// Returns false with a logged reason when the context is too old or the Standard shader does not
// build.
bool Renderer::Init(const RendererOptions& options) {
  const ContextKind context = CurrentContext();
  if (!context.usable()) {
    engine::Log::Error("render: OpenGL 3.3 core or OpenGL ES 3.0 is needed; this context offers {}", context.name());
    return false;
  }
  // An OpenGL ES 3.0 context is what the browser's WebGL2 is: the tests draw on one (Mesa's) the browser's way.
  const ShaderTarget target = context.es ? ShaderTarget::Web : ShaderTarget::Desktop;
  impl_->options = options;
  std::filesystem::path dir = options.shaderDir;
  if (dir.empty()) dir = engine::Settings::AssetsDir() / "shaders";
  impl_->shaders = std::make_unique<ShaderLibrary>(dir, target);
  if (!impl_->shaders->Get(kStandard)) {
    engine::Log::Error("render: the Standard shader in {} does not build; nothing can be drawn", dir.string());
    // Back to the state before Init, so that Render and the destructor make no GL calls.
    impl_->shaders.reset();
    return false;
  }
  impl_->MakeDefaults();
  engine::Log::Info("render: {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

// Draws all cameras and leaves the given framebuffer bound. Its id and size are kept, because
// ReadPixels reads from them after the call.
void Renderer::Render(int width, int height, GLuint framebuffer) {
  stats_ = {};
  if (!impl_->shaders) return;
  // A minimised window may report 0; at least 1 keeps the viewport and any ratio of the sizes
  // valid.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  framebuffer_ = framebuffer;
  impl_->stats = &stats_;
  impl_->screenCameras = 0;
  ++impl_->frameNumber;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  // glClear would skip the depth buffer if the last frame ended with depth writing off.
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Cameras into textures first, so the screen's cameras could show what they drew.
  std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  // The stable form keeps the engine's order of cameras within both groups.
  std::stable_partition(cameras.begin(), cameras.end(),
                        [](engine::Camera* c) { return c->targetTexture() != nullptr; });
  for (engine::Camera* cam : cameras) {
    impl_->DrawCamera(*cam, width_, height_, framebuffer);
    ++stats_.cameras;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glBindVertexArray(0);
  // Unscaled time, so resources are also freed while the game is paused.
  impl_->sweepClock += engine::Time::unscaledDeltaTime();
  if (impl_->sweepClock > 5.0f) {
    impl_->sweepClock = 0.0f;
    impl_->cache.Sweep();
    impl_->SweepTargets(false);
  }
}

// Frees the buffers of target textures that no longer exist, or of all when the renderer goes.
// erase returns the next entry, so the loop steps on only when nothing was removed.
void Renderer::Impl::SweepTargets(bool all) {
  for (auto it = targetFramebuffers.begin(); it != targetFramebuffers.end();) {
    if (all || it->second.source.expired()) {
      glDeleteFramebuffers(1, &it->second.fbo);
      glDeleteRenderbuffers(1, &it->second.depth);
      it = targetFramebuffers.erase(it);
    } else {
      ++it;
    }
  }
}

// Clips the rect to the last frame: x = 90 with w = 20 on a 100-pixel frame gives 10 columns. An
// empty result means that nothing was left. Rows come bottom first, as GL stores them, and the
// framebuffer must still hold the frame.
engine::Image Renderer::ReadPixels(int x, int y, int w, int h) const {
  engine::Image out;
  const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  const int x1 = std::clamp(x + w, 0, width_), y1 = std::clamp(y + h, 0, height_);
  if (x1 <= x0 || y1 <= y0) return out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4u);
  // Changes only the read binding, not where later draws go.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  // The screen has no meaningful alpha: pictures of it are opaque.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}

// Fractions of the rect are cut off towards zero. If nothing of it lies in the frame, the texture
// keeps its old pixels.
bool Renderer::ReadScreenIntoTexture(engine::Texture& texture, engine::ScreenRect rect) const {
  engine::Image image = ReadPixels(static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                                   static_cast<int>(rect.height));
  if (image.empty()) return false;
  return texture.SetPixels(image.width, image.height, std::move(image.rgba));
}

} // namespace render
