/*
 * Opens one font face through FreeType and packs the glyphs it renders into a single in-memory
 * atlas. GetGlyph goes through Impl::Render, which answers from the glyph map or renders the code
 * point, copies its bitmap into the current atlas row and raises the version. When the rows run
 * out, the atlas is emptied and the generation goes up, which makes coordinates taken earlier
 * stale. Without a face, glyphs are invalid and the metrics fall back to fractions of kBasePixels.
 * DecodeUtf8 stands apart and yields code points of the kind GetGlyph takes.
 */
#include "uikit/Font.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <filesystem>
#include <map>

namespace uikit {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the number of continuation bytes; -1 marks a byte that
    // cannot start a character. For E4 B8 AD, E4 gives 2, the mask 0x3F >> 2 keeps 4, and the loop
    // builds 0x138 and then 0x4E2D.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
      out.push_back(c);
      ++i;
      continue;
    }
    bool good =
        extra > 0 && i + static_cast<size_t>(extra) < s.size() + 0 && i + static_cast<size_t>(extra) <= s.size() - 1;
    char32_t cp = good ? static_cast<char32_t>(c & (0x3F >> extra)) : 0;
    for (int k = 1; good && k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      good = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // A failed sequence costs one U+FFFD and one byte, so decoding resumes at the very next byte.
    // E4 B8 at the end of a text therefore gives two U+FFFD.
    if (!good) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  std::map<uint64_t, Glyph> glyphs;
  int penX = 1, penY = 1, rowHeight = 0;
  uint64_t version = 1;
  uint64_t generation = 1;
  Glyph invalid;

  void Reset() {
    std::fill(pixels.begin(), pixels.end(), 0);
    glyphs.clear();
    penX = penY = 1;
    rowHeight = 0;
    ++version;
    ++generation;
  }

  // The returned reference points into the map: adding other glyphs leaves it valid, but a Reset
  // destroys it.
  const Glyph& Render(char32_t cp, bool bold) {
    const uint64_t key = (static_cast<uint64_t>(cp) << 1) | (bold ? 1 : 0);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    Glyph g;
    if (!face) return invalid;
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    // A glyph that fails to load or render is cached as invalid, so it is not tried again until
    // the atlas restarts.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return glyphs[key] = g;
    // Emboldening changes the outline, so it must come before rendering. The strength is in 1/64
    // pixel: 48 * 64 / 24 = 128, which is 2 pixels. The advance stays that of the regular glyph.
    if (bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
      FT_Outline_Embolden(&face->glyph->outline, kBasePixels * 64 / 24);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyphs[key] = g;
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // With penX at 2000, a glyph 46 wide reaches 2048 and opens a new row below the tallest glyph
    // of this one. The 2-pixel gaps keep neighbours from touching.
    if (penX + w + 2 >= kAtlasSize) {
      penX = 1;
      penY += rowHeight + 2;
      rowHeight = 0;
    }
    // After the Reset this glyph becomes the first of the new atlas. Its bitmap lives in
    // FreeType's glyph slot, so clearing the pixels does not lose it.
    if (penY + h + 2 >= kAtlasSize) {
      engine::Log::Warning("font atlas full: starting it again");
      Reset();
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels[static_cast<size_t>(penY + y) * kAtlasSize + static_cast<size_t>(penX + x)] =
            bm.buffer[static_cast<size_t>(y) * static_cast<size_t>(std::abs(bm.pitch)) + static_cast<size_t>(x)];
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    // A blank such as a space gets here with an empty bitmap: it is valid and carries only an
    // advance.
    g.valid = true;
    // Atlas rows go down, UI v goes up: the glyph's top row is at the larger v.
    g.uvMin = {static_cast<float>(penX) * inv, static_cast<float>(penY + h) * inv};
    g.uvMax = {static_cast<float>(penX + w) * inv, static_cast<float>(penY) * inv};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.bearing = {static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top)};
    g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    penX += w + 2;
    rowHeight = std::max(rowHeight, h);
    ++version;
    return glyphs[key] = g;
  }
};

Font::Font() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    engine::Log::Error("font: FreeType did not start; text will not be drawn");
    return;
  }
  std::vector<std::string> candidates;
  const std::string configured = engine::Settings::Has("fontPath") ? engine::Settings::GetString("fontPath") : "";
  if (!configured.empty()) candidates.push_back(configured);
  // A font shipped with the game's assets (the browser build's, cut to the characters of its texts).
  candidates.push_back((engine::Settings::AssetsDir() / "fonts" / "text.ttf").string());
  candidates.push_back("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // The first candidate that opens wins, so a configured path goes before the shipped and system
  // fonts.
  for (const auto& path : candidates) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) == 0) break;
    engine::Log::Warning("font: cannot open {}", path);
    impl_->face = nullptr;
  }
  if (!impl_->face) {
    engine::Log::Error("font: no usable font found (install fonts-wqy-microhei); text will not be drawn");
    return;
  }
  FT_Set_Pixel_Sizes(impl_->face, 0, kBasePixels);
}

// The face belongs to the library, so it is released first.
Font::~Font() {
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

Font& Font::Get() {
  static Font font;
  return font;
}

bool Font::ok() const { return impl_->face != nullptr; }
const Glyph& Font::GetGlyph(char32_t cp, bool bold) { return impl_->Render(cp, bold); }
// Index 0 is the face's missing-glyph box, which GetGlyph would still render.
bool Font::HasGlyph(char32_t cp) const { return impl_->face && FT_Get_Char_Index(impl_->face, cp) != 0; }
// FreeType's size metrics are in 1/64 pixel, hence the division here and below. Without a face,
// layout still gets usable numbers, here 48 * 0.8 = 38.4.
float Font::ascender() const {
  return impl_->face ? static_cast<float>(impl_->face->size->metrics.ascender) / 64.0f : kBasePixels * 0.8f;
}
float Font::descender() const {
  return impl_->face ? static_cast<float>(impl_->face->size->metrics.descender) / 64.0f : -kBasePixels * 0.2f;
}
float Font::lineHeight() const {
  return impl_->face ? static_cast<float>(impl_->face->size->metrics.height) / 64.0f : kBasePixels * 1.2f;
}
float Font::Kerning(char32_t left, char32_t right) const {
  if (!impl_->face || !FT_HAS_KERNING(impl_->face)) return 0.0f;
  FT_Vector k;
  if (FT_Get_Kerning(impl_->face, FT_Get_Char_Index(impl_->face, left), FT_Get_Char_Index(impl_->face, right),
                     FT_KERNING_DEFAULT, &k) != 0)
    return 0.0f;
  return static_cast<float>(k.x) / 64.0f;
}
const std::vector<uint8_t>& Font::atlasPixels() const { return impl_->pixels; }
uint64_t Font::atlasVersion() const { return impl_->version; }
uint64_t Font::atlasGeneration() const { return impl_->generation; }

} // namespace uikit
