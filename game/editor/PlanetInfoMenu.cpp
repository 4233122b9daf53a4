/*
 * Fills a column of text labels with the facts of one body and of what it is doing now. Show
 * clears the whole column and resets count, then takes a label from Next for each line it has to
 * write, so a line that does not apply leaves no gap. UpdateStatus writes the last line through
 * the same cursor and therefore has to run after the others. Texts go through the localisation
 * table, and the language also decides the font size and the weight of headings.
 */
#include "game/editor/PlanetInfoMenu.h"

#include "game/core/GameState.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetSystem.h"
#include "uikit/Localization.h"

#include <fmt/format.h>

namespace game {
namespace {
bool English() { return GameState::share().language() == GameState::kEnglish; }
} // namespace

std::string PlanetInfoMenu::GetString(const std::string& key) { return uikit::Localization::Get(key); }

uikit::UILabel::Style PlanetInfoMenu::GetStyle() const {
  return English() ? uikit::UILabel::Style::Bold : uikit::UILabel::Style::Normal;
}

// Hands out the label at count and moves on. Past the end it returns null and the line is dropped,
// which is why callers test the result. An empty reference in labels still uses up its place.
uikit::UILabel* PlanetInfoMenu::Next() {
  if (count < 0 || count >= static_cast<int>(labels.size())) return nullptr;
  return labels[static_cast<size_t>(count++)].get();
}

std::string PlanetInfoMenu::GetPlanetName(const PlanetSystem* planet) {
  if (!planet || !planet->info) return {};
  switch (planet->type()) {
  case PlanetType::sun:
    return GetString("Star");
  case PlanetType::gas:
    return GetString("Gas Planet");
  case PlanetType::rock:
    return GetString("Rock Planet");
  case PlanetType::formingPlanet: {
    // A forming body with target 0 is named as a solar system; any other target, or a record of
    // another type, gives "Forming Planet".
    auto forming = std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(planet->GetDetail());
    return GetString(forming && forming->targetPlanet == 0 ? "Forming Solar System" : "Forming Planet");
  }
  case PlanetType::neutron:
    return GetString("Neutron Star");
  case PlanetType::blackhole:
    return GetString("Black Hole");
  default:
    return {};
  }
}

void PlanetInfoMenu::Show(PlanetSystem* planet) {
  const bool english = English();
  for (auto& ref : labels) {
    if (uikit::UILabel* l = ref.get()) {
      l->SetText("");
      l->SetStyle(uikit::UILabel::Style::Normal); // upright in every language: CJK has no italic of its own
      l->SetFontSize(english ? 22 : 20);
    }
  }
  // The labels are blanked before the null check below, so showing no body leaves an empty panel
  // rather than the previous body's lines.
  count = 0;
  if (!planet || !planet->info) return;
  const GameDefine::PlanetDetail& d = *planet->info;
  if (uikit::UILabel* l = Next()) {
    l->SetStyle(GetStyle());
    l->SetFontSize(28);
    l->SetText(GetPlanetName(planet));
  }
  if (uikit::UILabel* l = Next()) l->SetText(fmt::format("{} : {:.2f}", GetString("Size"), d.size));
  // A body with moons and recorded life fills ten lines, as many as the scene builds; a further
  // line would push the status text off the end.
  if (planet->numberOfSubPlanet() > 0)
    if (uikit::UILabel* l = Next()) l->SetText(fmt::format("{} : {}", GetString("Moon"), planet->numberOfSubPlanet()));
  if (uikit::UILabel* l = Next()) l->SetText(fmt::format("{} : {}", GetString("Mass"), d.parameter->mass));
  // The life the arcade left the body with (its full life is its mass); a body never flown has none recorded.
  if (d.parameter->HP > 0)
    if (uikit::UILabel* l = Next())
      l->SetText(fmt::format("{} : {} / {}", GetString("Life"), d.parameter->HP, d.parameter->mass));
  if (planet->isFormingStar()) {
    if (uikit::UILabel* l = Next()) {
      l->SetStyle(GetStyle());
      l->SetText(GetString("Status"));
    }
    if (uikit::UILabel* l = Next()) l->SetText(GetString("Absorbing material to increase mass"));
    // Forming bodies stop here, before the level and the remaining mass are worked out.
    return;
  }
  currentLevel_ = PlanetLevel::GetLevel(*planet);
  if (uikit::UILabel* l = Next()) l->SetText(fmt::format("{} : {}", GetString("Level"), currentLevel_));
  // Needs the level found just above, so the two calls keep this order.
  remainMass_ = PlanetLevel::RequiredMassToNextLevel(*planet, currentLevel_);
  if (uikit::UILabel* l = Next()) {
    l->SetStyle(GetStyle());
    l->SetText(GetString("Next Level Target"));
  }
  if (uikit::UILabel* l = Next())
    l->SetText(fmt::format("{} : {} {}", GetString("Need"), remainMass_, GetString("mass")));
  if (uikit::UILabel* l = Next()) {
    l->SetStyle(GetStyle());
    l->SetText(GetString("Status"));
  }
  UpdateStatus(planet);
}

void PlanetInfoMenu::UpdateStatus(PlanetSystem* planet) {
  if (!planet || !planet->info) return;
  const GameDefine::GameParameter& p = *planet->info->parameter;
  const char* text = nullptr;
  // AbsorbIndex picks the sentence and FormingType refines it: -1 with 2 reads "Stopped growing
  // and stopped forming ring", -1 with 0 only "Stopped growing". An AbsorbIndex outside -1 to 1
  // writes nothing and takes no label.
  switch (p.AbsorbIndex) {
  case 1:
    text = p.FormingType == 1 ? "Forming moon and stopped increase level" : "Forming ring and stopped increase level";
    break;
  case 0:
    text = "Absorbing mass to increase level";
    break;
  case -1:
    text = p.FormingType == 1   ? "Stopped growing and stopped forming moon"
           : p.FormingType == 2 ? "Stopped growing and stopped forming ring"
                                : "Stopped growing";
    break;
  default:
    return;
  }
  if (uikit::UILabel* l = Next()) l->SetText(GetString(text));
}

} // namespace game
