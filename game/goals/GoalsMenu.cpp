/*
 * Builds the goals panel and redraws it from the tracker's record. Build lays out the labels,
 * sprites and buttons; the buttons name messages that the handlers registered in the constructor
 * receive, and these lead to the same page and stats methods that Update calls for the keys. The
 * state is page_ and stats_, and a method that changes either ends in Refresh, which recomputes
 * the order and rewrites the view being shown. Update reads keys and nothing else, so a record
 * that changes while the panel is open shows at the next Refresh.
 */
#include "game/goals/GoalsMenu.h"

#include "engine/input/Input.h"
#include "game/goals/GoalIcons.h"
#include "game/goals/GoalTracker.h"
#include "game/ui/MenuKit.h"
#include "uikit/Localization.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIProgressBar.h"
#include "uikit/UISprite.h"
#include "uikit/UITexture.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {
namespace {
using engine::Input;
using engine::KeyCode;
using uikit::Localization;

// The panel leaves the top bar (the slot name, the toast, the GP counter) in sight on every screen shape.
constexpr glm::ivec2 kPanelSize{640, 660};
// Row i is centred at 175 - 88 x i, so five rows run from 175 down to -177. Plates 84 high leave a
// gap of 4, and the last one ends at -219, above the button tops at -255.
constexpr float kFirstRowY = 175.0f;
constexpr float kRowStep = 88.0f;
constexpr float kButtonsY = -285.0f;
constexpr glm::vec4 kGold{1.0f, 0.86f, 0.35f, 1.0f};
constexpr glm::vec4 kPale{0.75f, 0.82f, 0.95f, 1.0f};

// The kinds of GoalSystemShape::bodies, by the names the planet menus give them.
constexpr std::array<const char*, GoalKinds::kCount> kKindKeys = {
    "Star", "Gas Planet", "Rock Planet", "Forming Planet", "Neutron Star", "Black Hole", "Moon"};

std::string Text(const char* key) { return Localization::Get(key); }

// With the pivot on the left, `at` is the left edge of the text, so labels of different lengths
// line up in a column.
uikit::UILabel* LeftLabel(engine::Object& parent, const std::string& name, int size, glm::vec2 at, const glm::vec4& c) {
  uikit::UILabel* l = AddLabel(parent, name, "", size, at, c);
  l->SetPivot(uikit::Pivot::Left);
  l->SetAlignment(uikit::UILabel::Alignment::Left);
  return l;
}

// Hours are not folded into days and leftover seconds are dropped: 3725 s gives 1 h 02 min.
std::string Played(std::int64_t seconds) {
  return Localization::Format(Text("{0} h {1} min"),
                              {std::to_string(seconds / 3600), fmt::format("{:02}", (seconds / 60) % 60)});
}
} // namespace

// The names must match the messages Build gives the buttons; a name changed on one side alone
// leaves its button without a handler.
GoalsMenu::GoalsMenu() {
  RegisterHandler("NextGoalPage", [this] { NextPage(); });
  RegisterHandler("PreviousGoalPage", [this] { PreviousPage(); });
  RegisterHandler("ToggleGoalStats", [this] { ToggleStats(); });
  RegisterHandler("LeaveGoals", [this] {
    // The Back button leaves at once, even from the stats, where Escape would first return to the
    // list.
    if (engine::Object* c = control.get()) c->SendMessage(backHandler);
  });
  RegisterHandler(kBackKeyMessage, [this] { OnBackKey(); });
}

// A minus sign is skipped when placing commas: -123 stays "-123" rather than "-,123", and -1234567
// becomes "-1,234,567".
std::string GoalsMenu::Grouped(long long n) {
  const std::string digits = std::to_string(n);
  const size_t sign = n < 0 ? 1 : 0;
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma before each group of three digits counted from the right.
    if (i > sign && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

// The result points into GoalTable(), so its rows must stay in place while the order is in use.
// With A at 0.2, B at 0.9, C hidden, D at 0.5 and E at 0.4, all open, the order is B, D, E, then
// A, C, then the won goals.
std::vector<const GoalRow*> GoalsMenu::Order(const GoalRecord& record) {
  std::vector<const GoalRow*> open, won;
  for (const GoalRow& row : GoalTable()) (record.IsWon(row) ? won : open).push_back(&row);
  // The nearest: the largest share of the target reached, hidden goals left out (their progress is not shown).
  std::vector<const GoalRow*> candidates;
  for (const GoalRow* row : open)
    if (!row->hidden) candidates.push_back(row);
  // A stable sort keeps goals with equal progress in table order, so they do not swap places
  // between refreshes.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&record](const GoalRow* a, const GoalRow* b) { return record.Progress(*a) > record.Progress(*b); });
  // The min keeps resize from growing a shorter list, which would add null pointers that Refresh
  // later dereferences.
  candidates.resize(std::min<size_t>(candidates.size(), kNearest));
  std::vector<const GoalRow*> order = candidates;
  // This picks up the hidden goals as well as the candidates cut off above, in table order.
  for (const GoalRow* row : open)
    if (std::find(candidates.begin(), candidates.end(), row) == candidates.end()) order.push_back(row);
  order.insert(order.end(), won.begin(), won.end());
  return order;
}

// Rounds up so that a partly filled last page counts: 10 goals give 14 / 5 = 2 pages, 11 give 15 /
// 5 = 3.
int GoalsMenu::pageCount() const {
  const int n = static_cast<int>(GoalTable().size());
  return (n + kRowsPerPage - 1) / kRowsPerPage;
}

// Each activation starts again at the first page of the list, whatever was showing when the panel
// was closed.
void GoalsMenu::OnEnable() {
  page_ = 0;
  stats_ = false;
  Refresh();
}

void GoalsMenu::Update() {
  if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::PageDown)) NextPage();
  if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::PageUp)) PreviousPage();
  if (Input::GetKeyDown(KeyCode::Tab) || Input::GetKeyDown(KeyCode::S)) ToggleStats();
}

// The stats test matters for the keys, which still arrive while the page buttons are hidden. The
// bound keeps page_ on an existing page: with 3 pages, page_ 2 stays put because 2 + 1 >= 3.
void GoalsMenu::NextPage() {
  if (stats_ || page_ + 1 >= pageCount()) return;
  ++page_;
  Refresh();
}

void GoalsMenu::PreviousPage() {
  if (stats_ || page_ == 0) return;
  --page_;
  Refresh();
}

// page_ is left alone, so coming back from the stats shows the same page of the list.
void GoalsMenu::ToggleStats() {
  stats_ = !stats_;
  Refresh();
}

void GoalsMenu::OnBackKey() {
  if (stats_) {
    ToggleStats();
    return;
  }
  if (engine::Object* c = control.get()) c->SendMessage(backHandler);
}

// Each widget reference is tested before use, so a panel with some of its parts unset still
// refreshes the rest.
void GoalsMenu::Refresh() {
  const GoalRecord& record = GoalTracker::share().record();
  // The order is rebuilt on each refresh because progress and wins move goals between pages; the
  // rows below index into it.
  order_ = Order(record);
  const auto wonCount = static_cast<int>(record.won.size());
  if (uikit::UILabel* s = summary.get())
    s->SetText(
        Localization::Format(Text("{0} of {1} won"), {std::to_string(wonCount), std::to_string(GoalTable().size())}));
  if (engine::Object* g = listGroup.get()) g->SetActive(!stats_);
  if (engine::Object* g = statsGroup.get()) g->SetActive(stats_);
  if (engine::Object* b = prevButton.get()) b->SetActive(!stats_ && page_ > 0);
  if (engine::Object* b = nextButton.get()) b->SetActive(!stats_ && page_ + 1 < pageCount());
  if (uikit::UILabel* l = pageLabel.get()) l->SetText(stats_ ? "" : fmt::format("{} / {}", page_ + 1, pageCount()));
  // The button names the view it leads to, while the title names the view on screen.
  if (uikit::UILabel* l = statsLabel.get()) l->SetText(Text(stats_ ? "Goals" : "Stats"));
  if (uikit::UILabel* l = title.get()) l->SetText(Text(stats_ ? "Stats" : "Goals"));
  // The rows are skipped while hidden and may hold old contents; switching back calls Refresh
  // again, which fills them.
  if (stats_) {
    FillStats(record);
    return;
  }
  for (int i = 0; i < kRowsPerPage; ++i) {
    Row& r = rows[static_cast<size_t>(i)];
    // On page_ 2, row 1 shows order_[11]. With 12 goals that is the last one, and rows 2 to 4 are
    // switched off.
    const size_t at = static_cast<size_t>(page_ * kRowsPerPage + i);
    engine::Object* object = r.object.get();
    if (!object) continue;
    object->SetActive(at < order_.size());
    if (at >= order_.size()) continue;
    const GoalRow& row = *order_[at];
    const bool won = record.IsWon(row);
    // A hidden goal gives away nothing before it is won: icon, name, description, bar and count
    // are all replaced or blanked through this flag.
    const bool secret = row.hidden && !won;
    if (uikit::UITexture* t = r.icon.get()) {
      t->SetTexture(secret ? GoalIcons::EnsureHidden() : GoalIcons::Ensure(row));
      // Goals still to win show their icon dimmed.
      t->SetColor(won ? glm::vec4(1.0f) : glm::vec4(0.55f, 0.58f, 0.66f, 1.0f));
    }
    if (uikit::UILabel* l = r.name.get()) {
      l->SetText(secret ? "???" : Text(row.nameKey));
      l->SetColor(won ? kGold : glm::vec4(1.0f));
    }
    if (uikit::UILabel* l = r.description.get()) l->SetText(Text(secret ? "Hidden goal" : row.descKey));
    const bool counts = HasProgress(row) && !won && !secret;
    if (engine::Object* b = r.barObject.get()) b->SetActive(counts);
    if (uikit::UIProgressBar* b = r.bar.get()) b->SetValue(record.Progress(row));
    if (uikit::UILabel* l = r.count.get()) {
      // The count is capped at the target, so a goal not yet marked as won never reads more than,
      // say, "1,000 / 1,000".
      if (won)
        l->SetText(Text("Won"));
      else if (counts)
        l->SetText(fmt::format("{} / {}", Grouped(std::min(record[row.counter], row.target)), Grouped(row.target)));
      else
        l->SetText("");
      l->SetColor(won ? kGold : kPale);
    }
  }
}

// The order of the lines is the layout: the heading and seven kinds fill labels 0 to 7, the left
// column in Build, and the eight totals fill 8 to 15 on the right. Adding a line in the middle
// shifts all that follow, and a seventeenth would not be shown.
void GoalsMenu::FillStats(const GoalRecord& record) {
  const GoalSystemShape& s = record.system;
  std::vector<std::string> lines;
  lines.push_back(Text("Bodies by kind"));
  for (size_t k = 0; k < kKindKeys.size(); ++k) lines.push_back(fmt::format("{}: {}", Text(kKindKeys[k]), s.bodies[k]));
  lines.push_back(fmt::format("{}: {}", Text("Total mass"), Grouped(s.totalMass)));
  // The kind is checked before it indexes the names; a value outside the range, such as a negative
  // one, shows "-".
  const std::string largest =
      s.largestKind >= 0 && s.largestKind < GoalKinds::kCount
          ? fmt::format("{} ({})", Grouped(s.largestMass), Text(kKindKeys[static_cast<size_t>(s.largestKind)]))
          : std::string("-");
  lines.push_back(fmt::format("{}: {}", Text("Largest body"), largest));
  lines.push_back(fmt::format("{}: {}", Text("Time played"), Played(record[GoalCounter::secondsPlayed])));
  lines.push_back(fmt::format("{}: {}", Text("Arcade runs"), Grouped(record.arcadeRuns)));
  lines.push_back(fmt::format("{}: {}", Text("Asteroids absorbed"), Grouped(record[GoalCounter::asteroids])));
  lines.push_back(fmt::format("{}: {}", Text("GP earned"), Grouped(record.gpEarned)));
  lines.push_back(fmt::format("{}: {}", Text("GP spent"), Grouped(record[GoalCounter::gpSpent])));
  lines.push_back(fmt::format("{}: {}", Text("Orbit"), s.orbits));
  // The loop runs over the labels, not the lines, so a label without a line is cleared.
  for (size_t i = 0; i < statLines.size(); ++i)
    if (uikit::UILabel* l = statLines[i].get()) l->SetText(i < lines.size() ? lines[i] : "");
}

// The texts that depend on the record start empty, since Refresh writes them when the panel is
// activated. Depths rise from the backing (1) through the plates (2) to the icons and bar
// backgrounds (3) and the bar fills (4).
GoalsMenu* GoalsMenu::Build(engine::Object& uiRoot, engine::Object* control, const std::string& backHandler) {
  uikit::UIPanel* panel = AddPanel(uiRoot, "GoalsMenu", 6);
  engine::Object& m = panel->object();
  uikit::UISprite* backing = AddSprite(m, "Backing", "panel", kPanelSize, {0, 0}, {0.05f, 0.08f, 0.18f, 0.95f});
  backing->SetType(uikit::UISprite::Type::Sliced);
  backing->depth = 1;
  auto* menu = m.AddComponent<GoalsMenu>();
  menu->control = control;
  menu->backHandler = backHandler;
  menu->title = AddLabel(m, "Title", "", 40, {0, 290});
  menu->summary = AddLabel(m, "Summary", "", 22, {0, 248}, kGold);

  engine::Object* list = AddGroup(m, "List");
  menu->listGroup = list;
  for (int i = 0; i < kRowsPerPage; ++i) {
    Row& r = menu->rows[static_cast<size_t>(i)];
    engine::Object* row =
        AddGroup(*list, "Row" + std::to_string(i), {0, kFirstRowY - kRowStep * static_cast<float>(i)});
    r.object = row;
    uikit::UISprite* plate = AddSprite(*row, "Plate", "panel", {600, 84}, {0, 0}, {0.1f, 0.14f, 0.28f, 0.8f});
    plate->SetType(uikit::UISprite::Type::Sliced);
    plate->depth = 2;
    auto* icon = AddGroup(*row, "Icon", {-258, 0})->AddComponent<uikit::UITexture>();
    icon->SetSize(64, 64);
    icon->depth = 3;
    r.icon = icon;
    r.name = LeftLabel(*row, "Name", 26, {-214, 20}, glm::vec4(1.0f));
    r.description = LeftLabel(*row, "Description", 18, {-214, -6}, kPale);
    FitLabelToBox(*r.description, {500, 24});
    // Pivot and alignment are set again after the fit, so the label ends up anchored on the left
    // whatever the fit did to them.
    r.description->SetPivot(uikit::Pivot::Left);
    r.description->SetAlignment(uikit::UILabel::Alignment::Left);
    engine::Object* barGroup = AddGroup(*row, "Bar", {-64, -28});
    uikit::UISprite* back = AddSprite(*barGroup, "Background", "bar", {300, 12}, {0, 0}, {0.05f, 0.06f, 0.14f, 0.9f});
    back->SetType(uikit::UISprite::Type::Sliced);
    back->depth = 3;
    uikit::UISprite* fill = AddSprite(*barGroup, "Foreground", "bar", {300, 12}, {0, 0}, {0.35f, 0.75f, 1.0f, 1.0f});
    fill->depth = 4;
    auto* bar = fill->object().AddComponent<uikit::UIProgressBar>();
    bar->foreground = fill;
    r.bar = bar;
    // The whole group is kept, not just the bar, so that hiding it takes the background along with
    // the fill.
    r.barObject = barGroup;
    r.count = AddLabel(*row, "Count", "", 18, {284, -26}, kPale);
    r.count->SetPivot(uikit::Pivot::Right);
    r.count->SetAlignment(uikit::UILabel::Alignment::Right);
  }

  engine::Object* stats = AddGroup(m, "Stats");
  menu->statsGroup = stats;
  AddLabel(*stats, "Heading", "Your system", 28, {0, 190}, kGold);
  for (size_t i = 0; i < menu->statLines.size(); ++i) {
    const bool left = i < 8;
    const float x = left ? -280.0f : -20.0f;
    const float y = 140.0f - 48.0f * static_cast<float>(left ? i : i - 8);
    uikit::UILabel* line = LeftLabel(*stats, "Line" + std::to_string(i), 22, {x, y}, i == 0 ? kGold : glm::vec4(1.0f));
    // A long figure shrinks to stay inside the panel in every language.
    FitLabelToBox(*line, {left ? 250 : 300, 40});
    line->SetPivot(uikit::Pivot::Left);
    line->SetAlignment(uikit::UILabel::Alignment::Left);
    menu->statLines[i] = line;
  }
  stats->SetActive(false);

  // The buttons send their messages to the panel's own object, because the menu component with the
  // handlers sits there.
  engine::Object* self = &m;
  menu->prevButton =
      &AddButton(m, "PreviousButton", "", {90, 60}, {-258, kButtonsY}, self, "PreviousGoalPage")->object();
  AddLabel(*menu->prevButton, "Label", "", 30, {0, 0})->SetText("<");
  menu->pageLabel = AddLabel(m, "PageLabel", "", 24, {-168, kButtonsY});
  menu->nextButton = &AddButton(m, "NextButton", "", {90, 60}, {-78, kButtonsY}, self, "NextGoalPage")->object();
  AddLabel(*menu->nextButton, "Label", "", 30, {0, 0})->SetText(">");
  uikit::UIButton* statsButton = AddButton(m, "StatsButton", "", {170, 60}, {70, kButtonsY}, self, "ToggleGoalStats");
  menu->statsLabel = AddLabel(statsButton->object(), "Label", "", 26, {0, 0});
  AddButton(m, "BackButton", "Back", {150, 60}, {235, kButtonsY}, self, "LeaveGoals");
  // The panel stays inactive until someone activates it, which runs OnEnable and so fills it from
  // the current record.
  m.SetActive(false);
  return menu;
}

} // namespace game
