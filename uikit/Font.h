#pragma once
// The UI's font: glyphs rendered by FreeType from a CJK-capable face into one shared atlas texture (single
// channel, "ui/font"), on demand. Bold is synthesised by emboldening the outline; italic by slanting the quads.
// Sizes: glyphs are rendered at kBasePixels and scaled to a label's font size.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace uikit {

struct Glyph {
  bool valid = false;
  glm::vec2 uvMin{0}, uvMax{0};
  glm::vec2 size{0};    // bitmap size in base pixels
  glm::vec2 bearing{0}; // left, top from the pen on the baseline, base pixels
  float advance = 0;    // base pixels
};

class Font {
public:
  static constexpr int kBasePixels = 48;
  static constexpr int kAtlasSize = 2048;

  // The game's font, opened on first use (from the "fontPath" setting, else the system's WenQuanYi Micro Hei,
  // else DejaVu Sans). When no face can be opened, glyphs are invalid and text draws nothing (one log line).
  static Font& Get();

  bool ok() const;
  // The glyph of a code point (bold or regular), rendering it into the atlas when new. A missing code point gives
  // the face's missing-glyph box only when the face has nothing better.
  const Glyph& GetGlyph(char32_t codepoint, bool bold);
  bool HasGlyph(char32_t codepoint) const;
  float ascender() const;  // base pixels
  float descender() const; // base pixels, negative
  float lineHeight() const;
  float Kerning(char32_t left, char32_t right) const;

  // Atlas pixels (kAtlasSize x kAtlasSize, one byte each) and a counter that changes whenever they change; a
  // change of generation means all glyph coordinates were reset (the atlas was full) and text must be laid out anew.
  const std::vector<uint8_t>& atlasPixels() const;
  uint64_t atlasVersion() const;
  uint64_t atlasGeneration() const;

  ~Font();

private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

} // namespace uikit
