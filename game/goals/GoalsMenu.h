#pragma once
// The goals panel, opened from the editor's main menu: the goals won and still to win, five to a page, each with
// its icon, name, one-line description, a progress bar and its count; the three goals nearest to being won come
// first, then the others still to win in the table's order, then those won. A hidden goal shows as "???" until it
// is won. The Stats button turns the panel to the record of the player's system (bodies by kind, total mass, the
// largest body, time played, arcade visits, asteroids absorbed, GP earned and spent) and back.
//
// Buttons answer the mouse and touch; Left/Right (or Page Up/Down) turn the page, S or Tab shows the stats and back,
// and Escape steps back (stats to the list, the list to the main menu) through the scene's "OnBackKey" message.
// Leaving calls the scene controller's backHandler by name. Runs in Update for the keys.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <array>
#include <string>
#include <vector>

namespace uikit {
class UILabel;
class UIProgressBar;
class UITexture;
} // namespace uikit

namespace game {

struct GoalRow;
struct GoalRecord;

class GoalsMenu : public engine::Behaviour {
public:
  static constexpr int kRowsPerPage = 5;
  static constexpr int kNearest = 3;
  // The message the editor's controller sends the open menu for Escape (EditorControl::kBackKeyMessage).
  static constexpr const char* kBackKeyMessage = "OnBackKey";

  // The panel (inactive) under the UI root; control receives backHandler by name when the player leaves it.
  static GoalsMenu* Build(engine::Object& uiRoot, engine::Object* control, const std::string& backHandler);

  // The goals in the panel's order for a record: nearest three still to win, the rest still to win, those won.
  static std::vector<const GoalRow*> Order(const GoalRecord& record);
  // 1234567 -> "1,234,567".
  static std::string Grouped(long long n);

  struct Row {
    engine::Ref<engine::Object> object;
    engine::Ref<uikit::UITexture> icon;
    engine::Ref<uikit::UILabel> name, description, count;
    engine::Ref<uikit::UIProgressBar> bar;
    engine::Ref<engine::Object> barObject;
  };
  std::array<Row, kRowsPerPage> rows;
  engine::Ref<uikit::UILabel> title, summary, pageLabel, statsLabel;
  engine::Ref<engine::Object> listGroup, statsGroup, prevButton, nextButton;
  std::array<engine::Ref<uikit::UILabel>, 16> statLines;
  engine::Ref<engine::Object> control;
  std::string backHandler;

  GoalsMenu();
  void OnEnable() override;
  void Update() override;

  int page() const { return page_; }
  int pageCount() const;
  bool showingStats() const { return stats_; }
  void NextPage();
  void PreviousPage();
  void ToggleStats();
  void OnBackKey();
  // Fills the rows (or the stats) from the tracker's record.
  void Refresh();

private:
  void FillStats(const GoalRecord& record);
  int page_ = 0;
  bool stats_ = false;
  std::vector<const GoalRow*> order_;
};

} // namespace game
