/*
 * Turns text into glyph quads. Layout breaks the text into lines at a given scale, FitLayout picks
 * the scale, and OnFill places the lines in the widget's rectangle and emits them. Setters that
 * alter the text's extent also call ApplyResize, which makes the widget follow the text in the two
 * resizing modes. Scale is UI units per font base pixel, so unshrunk text uses fontSize_ /
 * kBasePixels.
 */
#include "uikit/UILabel.h"

#include "uikit/Font.h"

#include <algorithm>
#include <cmath>

namespace uikit {
namespace {
// Characters that may start a new line without a space before them. Kana and common ideographs lie
// in the first range, full-width forms in the third; Hangul syllables (from U+AC00) are outside
// and wrap at spaces.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x3000 && c <= 0x303F);
}
constexpr float kItalicShear = 0.2f;
} // namespace

void UILabel::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  MarkChanged();
  ApplyResize();
}

void UILabel::SetFontSize(int s) {
  s = std::max(1, s);
  if (s == fontSize_) return;
  fontSize_ = s;
  MarkChanged();
  ApplyResize();
}

void UILabel::SetOverflow(Overflow o) {
  overflow_ = o;
  MarkChanged();
  ApplyResize();
}

void UILabel::SetAlignment(Alignment a) {
  alignment_ = a;
  MarkChanged();
}

void UILabel::SetStyle(Style s) {
  style_ = s;
  MarkChanged();
  ApplyResize();
}

void UILabel::SetEffect(Effect e, const glm::vec4& color, float distance) {
  effect_ = e;
  effectColor_ = color;
  effectDistance_ = distance;
  MarkChanged();
}

// Glyph uvs belong to one generation of the font atlas, so geometry built from an earlier one must
// be filled again.
bool UILabel::IsStale() const { return builtGeneration_ != Font::Get().atlasGeneration(); }

float UILabel::Advance(char32_t c, float scale) const {
  const bool bold = style_ == Style::Bold || style_ == Style::BoldItalic;
  return Font::Get().GetGlyph(c, bold).advance * scale;
}

std::vector<UILabel::Line> UILabel::Layout(float scale, float maxWidth) const {
  // One line exists from the start, so empty text still has the height of a line.
  std::vector<Line> lines(1);
  const std::u32string all = DecodeUtf8(text_);
  // Word wrapping: remember the last break opportunity on the current line.
  size_t lastBreak = std::u32string::npos;
  float widthAtBreak = 0;
  for (char32_t c : all) {
    Line* line = &lines.back();
    if (c == U'\n') {
      lines.emplace_back();
      lastBreak = std::u32string::npos;
      continue;
    }
    const float adv = Advance(c, scale);
    // A maxWidth of 0 turns wrapping off. Spaces never trigger a wrap, and an empty line takes its
    // first character even when that is too wide.
    if (maxWidth > 0 && line->width + adv > maxWidth && !line->text.empty() && c != U' ') {
      Line next;
      if (!IsCjk(c) && lastBreak != std::u32string::npos) {
        // Moves the word begun after the last space down. With advances of 10 and maxWidth 40, "ab
        // cd" overflows at d: the line is cut to "ab" (20), the next starts as "c" (10) and then
        // takes the d.
        next.text = line->text.substr(lastBreak + 1);
        line->text.resize(lastBreak);
        line->width = widthAtBreak;
        for (char32_t k : next.text) next.width += Advance(k, scale);
      }
      lines.push_back(std::move(next));
      line = &lines.back();
      lastBreak = std::u32string::npos;
    }
    if (c == U' ' || IsCjk(c)) {
      lastBreak = c == U' ' ? line->text.size() : std::u32string::npos;
      widthAtBreak = line->width;
      if (IsCjk(c)) lastBreak = std::u32string::npos;
    }
    line->text.push_back(c);
    line->width += adv;
  }
  // Trailing spaces do not count toward alignment.
  for (auto& l : lines)
    while (!l.text.empty() && l.text.back() == U' ') {
      l.width -= Advance(U' ', scale);
      l.text.pop_back();
    }
  return lines;
}

glm::vec2 UILabel::printedSize() {
  const float scale = static_cast<float>(fontSize_) / static_cast<float>(Font::kBasePixels);
  const float maxWidth = overflow_ == Overflow::ResizeFreely ? 0.0f : static_cast<float>(width());
  const auto lines = Layout(scale, maxWidth);
  float w = 0;
  for (const auto& l : lines) w = std::max(w, l.width);
  // spacingY lies between lines, so the last one's is taken off below: 3 lines at size 20 with
  // spacingY 4 give 24 * 3 - 4 = 68.
  const float lineH = static_cast<float>(fontSize_) + spacingY;
  return {std::ceil(w), std::ceil(lineH * static_cast<float>(lines.size()) - spacingY)};
}

void UILabel::ApplyResize() {
  if (overflow_ == Overflow::ResizeFreely) {
    const glm::vec2 s = printedSize();
    SetSize(static_cast<int>(s.x), static_cast<int>(s.y));
  } else if (overflow_ == Overflow::ResizeHeight) {
    SetHeight(static_cast<int>(printedSize().y));
  }
}

int UILabel::MissingGlyphs() const {
  int missing = 0;
  for (char32_t c : DecodeUtf8(text_))
    if (c != U'\n' && c != U' ' && !Font::Get().HasGlyph(c)) ++missing;
  return missing;
}

float UILabel::FitLayout(std::vector<Line>& lines) const {
  float scale = static_cast<float>(fontSize_) / static_cast<float>(Font::kBasePixels);
  const float maxWidth = overflow_ == Overflow::ResizeFreely ? 0.0f : static_cast<float>(width());
  lines = Layout(scale, maxWidth);
  if (overflow_ != Overflow::ShrinkContent) return scale;
  // Shrink until the block fits the height (and every line the width).
  for (int guard = 0; guard < 40; ++guard) {
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    const float lineH = scale * Font::kBasePixels + spacingY;
    const float total = lineH * static_cast<float>(lines.size()) - spacingY;
    if (total <= static_cast<float>(height()) + 0.5f && (maxWidth <= 0 || widest <= maxWidth + 0.5f)) break;
    scale *= 0.93f;
    lines = Layout(scale, maxWidth);
  }
  return scale;
}

float UILabel::drawnFontSize() {
  std::vector<Line> lines;
  return FitLayout(lines) * static_cast<float>(Font::kBasePixels);
}

glm::vec2 UILabel::drawnSize() {
  std::vector<Line> lines;
  const float scale = FitLayout(lines);
  float w = 0;
  for (const auto& l : lines) w = std::max(w, l.width);
  const float lineH = scale * Font::kBasePixels + spacingY;
  return {w, lineH * static_cast<float>(lines.size()) - spacingY};
}

void UILabel::OnFill(UIGeometry& g) {
  Font& font = Font::Get();
  // Recorded before the glyphs are fetched: if that changes the atlas generation, the label stays
  // stale and is filled again. It is set for empty text too, which would otherwise keep counting
  // as stale.
  builtGeneration_ = font.atlasGeneration();
  g.texture = "ui/font";
  if (text_.empty() || !font.ok()) return;
  std::vector<Line> lines;
  const float scale = FitLayout(lines);
  const float lineH = scale * Font::kBasePixels + spacingY;
  const glm::vec2 a = localMin(), b = localMax();
  const glm::vec2 pv = PivotOffset(pivot());
  Alignment align = alignment_;
  if (align == Alignment::Automatic)
    align = pv.x < 0.25f ? Alignment::Left : pv.x > 0.75f ? Alignment::Right : Alignment::Center;
  // With a rectangle from y = -50 to 50 and a block of 40, top comes out as 50, -10 or 20 for a
  // top, bottom or middle pivot.
  const float blockH = lineH * static_cast<float>(lines.size()) - spacingY;
  // Vertical placement follows the pivot: top pivots hang from the top, bottom pivots sit on the bottom.
  float top = pv.y > 0.75f ? b.y : pv.y < 0.25f ? a.y + blockH : (a.y + b.y) * 0.5f + blockH * 0.5f;
  const bool bold = style_ == Style::Bold || style_ == Style::BoldItalic;
  const bool italic = style_ == Style::Italic || style_ == Style::BoldItalic;
  const float lineScale = lineH - spacingY; // one line's em height in units
  // The line is split by the font's ratio of ascender to full height: 0.8 and -0.2 at size 20 put
  // the baseline 16 below the line's top.
  const float ascent = font.ascender() / (font.ascender() - font.descender()) * lineScale;

  auto emit = [&](glm::vec2 offset, const glm::vec4& color) {
    float y = top;
    for (const auto& l : lines) {
      float x = align == Alignment::Left    ? a.x
                : align == Alignment::Right ? b.x - l.width
                                            : (a.x + b.x - l.width) * 0.5f;
      const float baseline = y - ascent;
      char32_t prev = 0;
      for (char32_t c : l.text) {
        if (prev) x += font.Kerning(prev, c) * scale;
        const Glyph& gl = font.GetGlyph(c, bold);
        if (gl.valid && gl.size.x > 0) {
          const glm::vec2 p0(x + gl.bearing.x * scale, baseline + (gl.bearing.y - gl.size.y) * scale);
          const glm::vec2 p1 = p0 + gl.size * scale;
          // The slant is measured from the baseline, with the offset included, so shadow and
          // outline copies lean exactly like the main text.
          g.AddQuad(p0 + offset, p1 + offset, gl.uvMin, gl.uvMax, color, italic ? kItalicShear : 0.0f,
                    baseline + offset.y);
        }
        x += gl.advance * scale;
        prev = c;
      }
      y -= lineH;
    }
  };
  const glm::vec4 main(color().r, color().g, color().b, 1.0f);
  const glm::vec4 fx(effectColor_.r, effectColor_.g, effectColor_.b, effectColor_.a);
  // Effects go in first so that the main text's triangles come after them. An outline makes eight
  // copies, nine quads per drawn glyph in all.
  if (effect_ == Effect::Shadow) {
    emit({effectDistance_, -effectDistance_}, fx);
  } else if (effect_ == Effect::Outline) {
    const float d = effectDistance_;
    for (glm::vec2 o : {glm::vec2(-d, 0), glm::vec2(d, 0), glm::vec2(0, -d), glm::vec2(0, d), glm::vec2(-d, -d),
                        glm::vec2(d, d), glm::vec2(-d, d), glm::vec2(d, -d)})
      emit(o, fx);
  }
  emit({0, 0}, main);
}

} // namespace uikit
