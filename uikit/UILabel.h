#pragma once
// A line or block of text. The text is UTF-8; fontSize is the height of a line in UI units. Lines break at "\n"
// and, unless the label resizes freely, where a word (or any CJK character) would pass the width. Bold is
// synthesised, italic slants the glyphs; a shadow or outline may be drawn under the text.
#include "uikit/UIWidget.h"

#include <string>

namespace uikit {

class UILabel : public UIWidget {
public:
  enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
  enum class Alignment { Automatic, Left, Center, Right };
  enum class Effect { None, Shadow, Outline };
  enum class Style { Normal, Bold, Italic, BoldItalic };

  const std::string& text() const { return text_; }
  void SetText(std::string t);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s);
  Overflow overflow() const { return overflow_; }
  void SetOverflow(Overflow o);
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment a);
  Style style() const { return style_; }
  void SetStyle(Style s);
  Effect effect() const { return effect_; }
  void SetEffect(Effect e, const glm::vec4& color = {0, 0, 0, 0.8f}, float distance = 1.5f);
  float spacingY = 0; // extra space between lines, UI units

  // The size the text takes at its current settings (UI units), laid out as it would be drawn.
  glm::vec2 printedSize();
  // The font size and block size the text is drawn at: ShrinkContent labels scale down (and wrap at the width)
  // until the block fits their box, every other label draws at fontSize.
  float drawnFontSize();
  glm::vec2 drawnSize();
  // Number of code points the font could not draw in the current text (0 when every glyph exists).
  int MissingGlyphs() const;

  bool bakesColor() const override { return true; }

protected:
  void OnFill(UIGeometry& g) override;
  bool IsStale() const override;

private:
  struct Line {
    std::u32string text;
    float width = 0;
  };
  std::vector<Line> Layout(float scale, float maxWidth) const;
  // Lays the text out at the scale it is drawn at (shrunk to fit for ShrinkContent); returns that scale.
  float FitLayout(std::vector<Line>& lines) const;
  float Advance(char32_t c, float scale) const;
  void ApplyResize();

  std::string text_;
  int fontSize_ = 30;
  Overflow overflow_ = Overflow::ShrinkContent;
  Alignment alignment_ = Alignment::Automatic;
  Style style_ = Style::Normal;
  Effect effect_ = Effect::None;
  glm::vec4 effectColor_{0, 0, 0, 0.8f};
  float effectDistance_ = 1.5f;
  uint64_t builtGeneration_ = 0;
};

} // namespace uikit
