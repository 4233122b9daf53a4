/*
 * Holds the draw state and parameters of a material. Names turn into integer ids through one table
 * shared by the whole program, and each material keeps short vectors that are searched from the
 * front by id. A first write appends an entry and later writes replace its value, while reads of
 * an unknown id fall back to a default. Every setter here raises version_, even when the value
 * stays the same, which is how a change becomes visible to whoever compares versions.
 */
#include "engine/render/Material.h"

#include <map>

namespace engine {
namespace {

// The two members are inverses: names[ids[n]] is n for each interned name. The std::less<>
// comparator is what lets find() take a string_view.
struct PropertyTable {
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names;
};

PropertyTable& Properties() {
  static PropertyTable table;
  return table;
}

// Counts from 1, so no material has id 0.
uint64_t NextMaterialId() {
  static uint64_t next = 0;
  return ++next;
}

template <typename T> auto FindParam(std::vector<T>& v, int id) {
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->id == id) return it;
  return v.end();
}

template <typename T> auto FindParam(const std::vector<T>& v, int id) {
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->id == id) return it;
  return v.end();
}

} // namespace

int ShaderProperty::ID(std::string_view name) {
  PropertyTable& t = Properties();
  // Looked up by view: setting "_Sun" every frame allocates nothing once the name is known.
  auto it = t.ids.find(name);
  if (it != t.ids.end()) return it->second;
  // The id is the name's index in the vector, so it must be read before the append: the first name
  // gets 0, the second 1.
  const int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

// An id that was not handed out gives the empty string. The reference points into a growing
// vector, so copy the string if new names may be interned while it is held.
const std::string& ShaderProperty::Name(int id) {
  static const std::string none;
  const PropertyTable& t = Properties();
  return id >= 0 && static_cast<size_t>(id) < t.names.size() ? t.names[static_cast<size_t>(id)] : none;
}

int Material::MainColorId() {
  static const int id = ShaderProperty::ID("_Color");
  return id;
}

int Material::MainTexId() {
  static const int id = ShaderProperty::ID("_MainTex");
  return id;
}

// name_ is declared before shader_ and so is initialised first, copying the string before it is
// moved from.
Material::Material(std::string shader, BlendMode blend)
    : name_(shader), id_(NextMaterialId()), shader_(std::move(shader)), blend_(blend) {}

// Textures are shared with the source, not duplicated, and version_ starts again at 1.
Material::Material(const Material& other)
    : name_(other.name_ + " (Instance)"), id_(NextMaterialId()), shader_(other.shader_), blend_(other.blend_),
      queue_(other.queue_), cull_(other.cull_), zWrite_(other.zWrite_), vectors_(other.vectors_),
      floats_(other.floats_), textures_(other.textures_) {}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  ++version_;
}

void Material::SetBlendMode(BlendMode b) {
  blend_ = b;
  ++version_;
}

int Material::renderQueue() const {
  if (queue_ >= 0) return queue_;
  return blend_ == BlendMode::Opaque ? kQueueOpaque : kQueueTransparent;
}

void Material::SetRenderQueue(int queue) {
  // All negative values collapse to -1, the mark for "follow the blend mode".
  queue_ = queue < 0 ? -1 : queue;
  ++version_;
}

void Material::SetCullMode(CullMode c) {
  cull_ = c;
  ++version_;
}

// zWrite_ has three states: -1 follows the blend mode, 0 is off and 1 is on.
bool Material::zWrite() const { return zWrite_ < 0 ? blend_ == BlendMode::Opaque : zWrite_ == 1; }

void Material::SetZWrite(bool on) {
  zWrite_ = on ? 1 : 0;
  ++version_;
}

void Material::SetVector(int id, const glm::vec4& v) {
  auto it = FindParam(vectors_, id);
  if (it == vectors_.end())
    vectors_.push_back({id, v});
  else
    it->value = v;
  ++version_;
}

glm::vec4 Material::GetVector(int id) const {
  auto it = FindParam(vectors_, id);
  return it == vectors_.end() ? glm::vec4(0.0f) : it->value;
}

void Material::SetFloat(int id, float f) {
  auto it = FindParam(floats_, id);
  if (it == floats_.end())
    floats_.push_back({id, f});
  else
    it->value = f;
  ++version_;
}

float Material::GetFloat(int id) const {
  auto it = FindParam(floats_, id);
  return it == floats_.end() ? 0.0f : it->value;
}

// Adds a slot with neutral scale and offset when the id has none, so either can be set before the
// texture. Use the reference at once: adding another slot may move the vector.
TextureSlot& Material::Slot(int id) {
  auto it = FindParam(textures_, id);
  if (it != textures_.end()) return *it;
  textures_.push_back({id, nullptr, glm::vec2(1.0f), glm::vec2(0.0f)});
  return textures_.back();
}

const TextureSlot* Material::FindSlot(int id) const {
  auto it = FindParam(textures_, id);
  return it == textures_.end() ? nullptr : &*it;
}

void Material::SetTexture(int id, std::shared_ptr<Texture> t) {
  Slot(id).texture = std::move(t);
  ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  // Even a read interns the name, so asking for an unknown one adds it to the table for good.
  const TextureSlot* s = FindSlot(ShaderProperty::ID(name));
  return s ? s->texture : nullptr;
}

std::shared_ptr<Texture> Material::mainTexture() const {
  const TextureSlot* s = FindSlot(MainTexId());
  return s ? s->texture : nullptr;
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& s) {
  Slot(ShaderProperty::ID(name)).scale = s;
  ++version_;
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& o) {
  Slot(ShaderProperty::ID(name)).offset = o;
  ++version_;
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
  const TextureSlot* s = FindSlot(ShaderProperty::ID(name));
  return s ? s->scale : glm::vec2(1.0f);
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
  const TextureSlot* s = FindSlot(ShaderProperty::ID(name));
  return s ? s->offset : glm::vec2(0.0f);
}

// A slot made by setting only a scale or offset counts too, though it holds no texture.
bool Material::HasProperty(std::string_view name) const {
  const int id = ShaderProperty::ID(name);
  return FindParam(vectors_, id) != vectors_.end() || FindParam(floats_, id) != floats_.end() ||
         FindSlot(id) != nullptr;
}

} // namespace engine
