// Every screen of the game as a player meets it. At the window shapes players have (16:9 at 1280x720, 1920x1080 and
// 2560x1440, a 4:3 and a 16:10 monitor in full screen, and in the browser a phone held upright and turned and a
// tablet held upright) every control of every menu of every scene the
// game registers is whole on the screen, and every label fits the box it sits in (its button, the panel behind it,
// or the screen), in all three languages. The walk knows no menu by name: it opens every panel of every scene in
// turn, so screens added later are covered as soon as their scene is registered. Then the editor's own cases: the
// main menu in place in the frame it first shows and under the fading cover, messages that cover neither the body
// nor a control, the newcomer's hint about GP, the side panel that leaves the screen whole, and the buttons that
// lead to a store.
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "game/core/GameState.h"
#include "game/editor/CamZoom.h"
#include "game/editor/MessageLabel.h"
#include "game/editor/OrbitMenu.h"
#include "game/editor/PlanetConfigMenu.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/editor/PlanetInfoMenu.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/SceneRegistry.h"
#include "game/scenes/SlotLayoutSwitch.h"
#include "game/services/LinkOpener.h"
#include "game/support/SceneFixture.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {
using namespace game;
using ::testing::IsEmpty;

struct Shape {
  int w, h;
  const char* name;
};
constexpr Shape kShapes[] = {{1280, 720, "1280x720"},
                             {1920, 1080, "1920x1080"},
                             {2560, 1440, "2560x1440"},
                             {1600, 1200, "4:3 1600x1200"},
                             {1680, 1050, "16:10 1680x1050"},
                             // The browser's: a phone held upright and turned, a tablet upright.
                             {390, 844, "phone 390x844"},
                             {844, 390, "phone turned 844x390"},
                             {820, 1180, "tablet 820x1180"}};
const char* const kLanguages[] = {uikit::Localization::kEnglish, uikit::Localization::kChineseT,
                                  uikit::Localization::kChineseS};
// A text shrunk below this (UI units, or its own size when that is smaller) no longer reads as fitting its box.
constexpr float kSmallestText = 15.0f;
// Screen pixels a rectangle may pass an edge by (rounding of the UI scale).
constexpr float kSlack = 1.0f;

std::string PathOf(const engine::Object& o) {
  std::string path = o.name();
  for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
  return path;
}

struct Rect {
  glm::vec2 min{0}, max{0};
  float area() const { return (max.x - min.x) * (max.y - min.y); }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Inside(const Rect& box, float slack) const {
    return min.x >= box.min.x - slack && min.y >= box.min.y - slack && max.x <= box.max.x + slack &&
           max.y <= box.max.y + slack;
  }
  bool Overlaps(const Rect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  std::string Shown() const { return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", min.x, min.y, max.x, max.y); }
};

Rect Screen() {
  return {{0, 0}, {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())}};
}

// The camera that draws a UI element: the one under its UI root.
engine::Camera* UiCameraOf(const engine::Object& o) {
  auto* root = o.GetComponentInParent<uikit::UIRoot>();
  if (!root) return nullptr;
  for (engine::Camera* cam : engine::Camera::All())
    if (cam->transform().IsChildOf(root->transform())) return cam;
  return nullptr;
}

// A rectangle of a widget's local space on the screen, in pixels.
Rect OnScreen(const uikit::UIWidget& w, glm::vec2 a, glm::vec2 b) {
  engine::Camera* cam = UiCameraOf(w.object());
  Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  if (!cam) return r;
  for (glm::vec2 corner : {a, b, glm::vec2(a.x, b.y), glm::vec2(b.x, a.y)}) {
    const glm::vec3 s = cam->WorldToScreenPoint(w.transform().TransformPoint({corner.x, corner.y, 0.0f}));
    r.min = glm::min(r.min, glm::vec2(s));
    r.max = glm::max(r.max, glm::vec2(s));
  }
  return r;
}
Rect OnScreen(const uikit::UIWidget& w) { return OnScreen(w, w.localMin(), w.localMax()); }

// A picture bigger than the screen on every side is a backdrop (a cover, a fade), not a control.
bool IsBackdrop(const uikit::UIWidget& w) {
  const Rect r = OnScreen(w), s = Screen();
  return r.min.x <= s.min.x && r.min.y <= s.min.y && r.max.x >= s.max.x && r.max.y >= s.max.y;
}

// What a label needs to fit: the widget it hangs in (its button), else the smallest sliced backing of its panel
// drawn under it at its centre, else the screen.
Rect BoxOf(uikit::UILabel& label, const std::vector<uikit::UIWidget*>& shown, std::string* named) {
  for (const engine::Transform* t = label.transform().parent(); t; t = t->parent())
    if (auto* w = t->object().GetComponent<uikit::UIWidget>()) {
      *named = PathOf(w->object());
      return OnScreen(*w);
    }
  const Rect self = OnScreen(label);
  const glm::vec2 centre = (self.min + self.max) * 0.5f;
  const uikit::UISprite* best = nullptr;
  Rect bestRect;
  for (uikit::UIWidget* w : shown) {
    auto* s = dynamic_cast<uikit::UISprite*>(w);
    if (!s || s->type() != uikit::UISprite::Type::Sliced || s->panel() != label.panel() || s->depth >= label.depth ||
        IsBackdrop(*s))
      continue;
    const Rect r = OnScreen(*s);
    if (r.Contains(centre) && (!best || r.area() < bestRect.area())) {
      best = s;
      bestRect = r;
    }
  }
  if (best) {
    *named = PathOf(best->object());
    return bestRect;
  }
  *named = "the screen";
  return Screen();
}

// The faults of one label: text past its box, or shrunk until it no longer reads.
void CheckLabel(uikit::UILabel& label, const std::vector<uikit::UIWidget*>& shown, std::vector<std::string>& faults) {
  if (label.text().empty()) return;
  std::string boxName;
  const Rect box = BoxOf(label, shown, &boxName);
  const Rect text = OnScreen(label);
  const std::string where = PathOf(label.object()) + " \"" + label.text() + "\"";
  if (!text.Inside(box, kSlack))
    faults.push_back(where + ": " + text.Shown() + " runs out of " + boxName + " " + box.Shown());
  if (label.overflow() != uikit::UILabel::Overflow::ResizeFreely) {
    const glm::vec2 drawn = label.drawnSize();
    if (drawn.x > static_cast<float>(label.width()) + 0.5f || drawn.y > static_cast<float>(label.height()) + 0.5f)
      faults.push_back(where + ": text wider or taller than its own box");
    const float smallest = std::min(kSmallestText, static_cast<float>(label.fontSize()));
    if (label.drawnFontSize() < smallest - 0.01f)
      faults.push_back(fmt::format("{}: shrunk to {:.1f} to fit", where, label.drawnFontSize()));
  }
}

class ScreenLayoutTest : public game::testing::SceneFixture {
protected:
  ScreenLayoutTest() : SceneFixture("layout") {}
  void TearDown() override {
    uikit::Localization::SetLanguage(uikit::Localization::kEnglish);
    LinkOpener::SetHook({});
    SceneFixture::TearDown();
  }

  // A monitor of this shape with the game in full screen (no window correction applies there).
  static void UseScreen(const Shape& s) {
    engine::Screen::SetMonitorSize(s.w, s.h);
    engine::Screen::SetFullScreen(true);
    engine::Screen::SetSize(s.w, s.h);
  }

  // Serials of the widgets of the scene as its builder made them: the controls of its menus (widgets made later
  // for the world, such as labels over bodies, follow their bodies and are not controls of a menu).
  std::set<uint64_t> BuiltWidgets() {
    std::set<uint64_t> out;
    for (uikit::UIWidget* w : uikit::UIWidget::All())
      if (!w->isPendingDestroy()) out.insert(w->serial());
    return out;
  }

  std::vector<uikit::UIWidget*> ShownWidgets(const std::set<uint64_t>& built) {
    std::vector<uikit::UIWidget*> out;
    for (uikit::UIWidget* w : uikit::UIWidget::All())
      if (built.count(w->serial()) && !w->isPendingDestroy() && w->enabled() && w->object().activeInHierarchy())
        out.push_back(w);
    return out;
  }

  // Opens every menu of the running scene in turn: the UI root itself and each panel under it is shown together
  // with everything inside it that is hidden (mutually exclusive buttons included, each is checked on its own
  // rectangle), a frame is drawn, every control shown is checked, and everything shown is hidden again.
  std::vector<std::string> WalkEveryMenu(const std::set<uint64_t>& built, int& checked) {
    std::vector<std::string> faults;
    std::vector<engine::Object*> holders;
    for (const auto& o : engine.activeScene().objects()) {
      if (o->isDestroyed()) continue;
      if (o->GetComponent<uikit::UIRoot>() ||
          (o->GetComponent<uikit::UIPanel>() && o->GetComponentInParent<uikit::UIRoot>()))
        holders.push_back(o.get());
    }
    // The save slots show one of their two layouts by the screen's shape; the other is never seen at that shape.
    const SlotLayoutSwitch* slots = engine.activeScene().FindObjectOfType<SlotLayoutSwitch>();
    auto hiddenByShape = [&](const engine::Object& o) {
      if (!slots) return false;
      for (const LoadingScene* layout : {slots->four.get(), slots->one.get()})
        if (layout && layout != slots->active() &&
            (&o == &layout->object() || o.transform().IsChildOf(layout->object().transform())))
          return true;
      return false;
    };
    for (engine::Object* holder : holders) {
      if (hiddenByShape(*holder)) continue;
      std::vector<engine::Object*> turnedOn;
      auto on = [&](engine::Object& o) {
        if (!o.activeSelf()) {
          o.SetActive(true);
          turnedOn.push_back(&o);
        }
      };
      std::vector<engine::Object*> chain;
      for (engine::Transform* t = holder->transform().parent(); t; t = t->parent()) chain.push_back(&t->object());
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) on(**it);
      on(*holder);
      // Breadth first, stopping at nested panels (they are holders of their own).
      std::vector<engine::Object*> queue{holder};
      for (size_t i = 0; i < queue.size(); ++i)
        for (engine::Transform* child : queue[i]->transform().children()) {
          engine::Object& c = child->object();
          if (c.GetComponent<uikit::UIPanel>()) continue;
          on(c);
          queue.push_back(&c);
        }
      driver.Frames(1);
      const std::vector<uikit::UIWidget*> shown = ShownWidgets(built);
      for (uikit::UIWidget* w : shown) {
        if (!w->transform().IsChildOf(holder->transform()) || w->width() == 0 || w->height() == 0 || IsBackdrop(*w))
          continue;
        auto* label = dynamic_cast<uikit::UILabel*>(w);
        if (label && label->text().empty()) continue;
        ++checked;
        const Rect r = OnScreen(*w);
        if (!r.Inside(Screen(), kSlack))
          faults.push_back(PathOf(w->object()) + ": " + r.Shown() + " is not whole on the screen");
        if (label) CheckLabel(*label, shown, faults);
      }
      for (auto it = turnedOn.rbegin(); it != turnedOn.rend(); ++it)
        if (*it) (*it)->SetActive(false);
    }
    return faults;
  }

  // A system of a star and `orbits` - 1 orbits of a rock planet each, made the editor's live system.
  SolarSystem* ShowSystemOf(MainUIControl& control, int orbits) {
    SolarCreator* creator = SolarCreator::share();
    SolarSystem* s = creator->CreateSoloStar(nullptr, 1.5f);
    for (int k = 1; k < orbits; ++k) {
      creator->AddOrbit(*s);
      creator->AddSimpleRockPlanet(*s, k);
    }
    s->ReconfigOrbitPlant();
    if (SolarSystem* old = SolarLoader::share().get(); old && old != s) engine::Destroy(&old->object());
    SolarLoader::share() = s;
    control.mySolar = s;
    return s;
  }

  // The editor with the starter body selected in the planet menu's close-up.
  PlanetConfigMenu* OpenStarterCloseUp(MainUIControl& control) {
    GameState::share().GP = 0;
    control.object().SendMessage("LoadPlanetMenu");
    SolarSystem* solar = SolarLoader::share().get();
    auto* zoom = control.cam->GetComponent<CamZoom>();
    for (const auto& orbit : solar->Orbits)
      for (const auto& p : orbit->planetsDetail)
        if (p) p->isPause = true;
    driver.Frames(1);
    driver.TapScreen(glm::vec2(zoom->solarCam->WorldToScreenPoint(solar->mainPlanet()->transform().position())), 8);
    driver.Tap("UI Root/PlanetMenu/SelectMenu/Bottom/LookInsideButton");
    driver.Frames(30);
    return control.planetMenu->GetComponent<PlanetEditMenu>()->configMenu.get();
  }
};

TEST_F(ScreenLayoutTest, EveryControlOfEveryMenuIsOnScreenAndEveryLabelFitsInEveryLanguage) {
  const std::vector<std::string> scenes = engine.sceneNames();
  ASSERT_THAT(scenes, ::testing::Contains("MainScene"));
  int walked = 0;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    UseScreen(shape);
    for (const std::string& scene : scenes) {
      SCOPED_TRACE(scene);
      ASSERT_TRUE(driver.Open(scene));
      if (engine.activeScene().name() != scene) continue; // a scene that only passes on (the boot scene)
      const std::set<uint64_t> built = BuiltWidgets();
      driver.Frames(360); // six seconds: the slot loaded, the title's prompt shown, the arcade started
      if (engine.activeScene().name() != scene) continue;
      for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        uikit::Localization::SetLanguage(language);
        int checked = 0;
        EXPECT_THAT(WalkEveryMenu(built, checked), IsEmpty());
        if (scene == "MainScene") {
          EXPECT_GT(checked, 120) << "the editor's menus were all opened";
        }
        ++walked;
      }
    }
  }
  uikit::Localization::SetLanguage(uikit::Localization::kEnglish);
  EXPECT_GE(walked, 3 * 5 * 3) << "the title, the editor and the arcade at five shapes in three languages";
}

// The orbit menu of a system with ten orbits: its target has every ring it can draw, and the rings, their labels,
// the status lines and the buttons are whole on the screen at every shape.
TEST_F(ScreenLayoutTest, TheOrbitMenuOfATenOrbitSystemIsWholeOnEveryScreen) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    UseScreen(shape);
    MainUIControl* control = OpenMainScene();
    ASSERT_NE(control, nullptr);
    ShowSystemOf(*control, 10);
    control->LoadOrbitMenu();
    driver.Frames(12);
    OrbitMenu* menu = control->orbitMenu->GetComponent<OrbitMenu>();
    ASSERT_EQ(menu->maxOrbit, 10) << "ten rings drawn";
    int checked = 0;
    for (uikit::UIWidget* w : uikit::UIWidget::All()) {
      if (!w->object().activeInHierarchy() || !w->transform().IsChildOf(control->orbitMenu->transform()) ||
          w->width() == 0 || IsBackdrop(*w))
        continue;
      if (auto* l = dynamic_cast<uikit::UILabel*>(w); l && l->text().empty()) continue;
      ++checked;
      EXPECT_TRUE(OnScreen(*w).Inside(Screen(), kSlack)) << PathOf(w->object()) << " " << OnScreen(*w).Shown();
    }
    EXPECT_GE(checked, 20) << "the rings, their labels and the menu's controls";
  }
}

// The home view frames the system in the part of the screen the main menu leaves free: at every shape the outer
// orbit of a five-orbit system passes neither under the left button column nor off the right edge, and the system
// stays whole top to bottom. Regression: at 16:9 the outer orbit ran under the column, bodies behind its buttons.
TEST_F(ScreenLayoutTest, TheHomeViewKeepsTheSystemClearOfTheMenuColumn) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    UseScreen(shape);
    MainUIControl* control = OpenMainScene();
    ASSERT_NE(control, nullptr);
    SolarSystem* s = ShowSystemOf(*control, 5);
    auto* zoom = control->cam->GetComponent<CamZoom>();
    zoom->ConfigSolarCam(zoom->screenSizeAdd);
    driver.Frames(2);
    engine::Camera& cam = *zoom->solarCam;
    const float r = s->SolarRadius();
    float columnRight = 0.0f;
    for (const char* button : {"OrbitButton", "PlanetButton", "GPButton"}) {
      engine::Object* b = engine.activeScene().Find(std::string("UI Root/MainMenu/Left/") + button);
      ASSERT_NE(b, nullptr) << button;
      columnRight = std::max(columnRight, OnScreen(*b->GetComponent<uikit::UIWidget>()).max.x);
    }
    const float left = cam.WorldToScreenPoint({-r, 0.0f, 0.0f}).x;
    const float right = cam.WorldToScreenPoint({r, 0.0f, 0.0f}).x;
    const float near = cam.WorldToScreenPoint({0.0f, 0.0f, -r}).y;
    const float far = cam.WorldToScreenPoint({0.0f, 0.0f, r}).y;
    EXPECT_GT(left, columnRight) << "the outer orbit's left end";
    EXPECT_LT(right, static_cast<float>(engine::Screen::width())) << "the outer orbit's right end";
    EXPECT_GT(near, 0.0f);
    EXPECT_LT(far, static_cast<float>(engine::Screen::height()));
  }
}

// The information panel's lines are filled by the game: every status, name and figure line it can show fits the
// panel's line in every language.
TEST_F(ScreenLayoutTest, EveryInformationLineFitsThePanelInEveryLanguage) {
  UseScreen(kShapes[0]);
  MainUIControl* control = OpenMainScene();
  ASSERT_NE(control, nullptr);
  PlanetConfigMenu* config = OpenStarterCloseUp(*control);
  ASSERT_NE(config, nullptr);
  PlanetInfoMenu* info = config->info.get();
  ASSERT_NE(info, nullptr);
  ASSERT_FALSE(info->labels.empty());
  const std::set<uint64_t> all = BuiltWidgets();
  const std::vector<std::string> keys = {"Forming moon and stopped increase level",
                                         "Forming ring and stopped increase level",
                                         "Stopped growing and stopped forming moon",
                                         "Stopped growing and stopped forming ring",
                                         "Absorbing material to increase mass",
                                         "Absorbing mass to increase level",
                                         "Next Level Target",
                                         "Forming Solar System"};
  for (const char* language : kLanguages) {
    uikit::Localization::SetLanguage(language);
    info->Show(config->planet.get()); // the language's style and size, as the panel shows them
    std::vector<std::string> faults;
    for (const std::string& key : keys)
      for (auto& ref : info->labels) {
        uikit::UILabel* line = ref.get();
        ASSERT_NE(line, nullptr);
        const std::string before = line->text();
        line->SetText(uikit::Localization::Get(key));
        CheckLabel(*line, ShownWidgets(all), faults);
        line->SetText(
            fmt::format("{} : {} {}", uikit::Localization::Get("Need"), 123456789, uikit::Localization::Get("mass")));
        CheckLabel(*line, ShownWidgets(all), faults);
        line->SetText(before);
      }
    EXPECT_THAT(faults, IsEmpty()) << language;
    // Upright in every language (the Chinese lines were once slanted by a synthetic italic).
    for (auto& ref : info->labels)
      EXPECT_TRUE(ref->style() == uikit::UILabel::Style::Normal || ref->style() == uikit::UILabel::Style::Bold)
          << language;
  }
  // A body the arcade has hurt shows its life left against its full life (its mass); one never flown shows none.
  PlanetSystem* body = config->planet.get();
  const auto lifeLine = [&] {
    for (auto& ref : info->labels)
      if (ref->text().rfind(uikit::Localization::Get("Life") + " :", 0) == 0) return ref->text();
    return std::string();
  };
  uikit::Localization::SetLanguage(uikit::Localization::kEnglish);
  body->parameter().HP = 0;
  info->Show(body);
  EXPECT_EQ(lifeLine(), "");
  body->parameter().HP = 20;
  info->Show(body);
  EXPECT_EQ(lifeLine(), fmt::format("Life : 20 / {}", body->parameter().mass));
}

// The star's side panel slid out leaves no clipped piece at the edge: the panel is wholly off the screen, its tab
// wholly on it; slid back, all of it is on the screen.
TEST_F(ScreenLayoutTest, TheCollapsedSidePanelLeavesOnlyItsTabOnTheScreen) {
  for (const Shape& shape : {kShapes[0], kShapes[2], kShapes[3]}) {
    SCOPED_TRACE(shape.name);
    UseScreen(shape);
    MainUIControl* control = OpenMainScene();
    ASSERT_NE(control, nullptr);
    PlanetConfigMenu* config = OpenStarterCloseUp(*control);
    ASSERT_NE(config, nullptr);
    engine::Object* panel = config->rightPanel.get();
    uikit::UISprite* tab = config->righthPanelControlButton.get();
    ASSERT_TRUE(panel && tab);
    panel->SetActive(true); // shown for stars; the starter body is not one
    std::vector<uikit::UIWidget*> parts;
    for (uikit::UIWidget* w : uikit::UIWidget::All())
      if (w->object().activeInHierarchy() && w->transform().IsChildOf(panel->transform()) &&
          !w->transform().IsChildOf(tab->transform()))
        parts.push_back(w);
    ASSERT_GE(parts.size(), 4u) << "backing, title and two buttons";
    for (bool out : {true, false}) {
      config->object().SendMessage("OnClickRightPlanelControlButton");
      driver.Frames(1);
      EXPECT_TRUE(OnScreen(*tab).Inside(Screen(), kSlack)) << "the tab, slid " << (out ? "out" : "back");
      for (uikit::UIWidget* w : parts) {
        const Rect r = OnScreen(*w);
        if (out)
          EXPECT_FALSE(r.Overlaps(Screen())) << PathOf(w->object()) << " " << r.Shown() << " shows at the edge";
        else
          EXPECT_TRUE(r.Inside(Screen(), kSlack)) << PathOf(w->object()) << " " << r.Shown();
      }
    }
  }
}

// The main menu is in place in the very frame it is switched on (no frame with its groups piled in the centre),
// and the cover that fades in the scene is drawn above every menu while it fades.
TEST_F(ScreenLayoutTest, TheMainMenuIsLaidOutInItsFirstFrameUnderTheFadingCover) {
  UseScreen(kShapes[1]);
  ASSERT_TRUE(driver.Open("MainScene"));
  MainUIControl* control = engine.activeScene().FindObjectOfType<MainUIControl>();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(driver.RunUntil([&] { return control->mainMenu->activeInHierarchy(); }, 120, "the main menu opens"));
  const std::vector<std::string> groups = {"Left/OrbitButton", "Left/PlanetButton", "Bottom/PlayButton",
                                           "Top/OptionButton", "Top/CaptureButton"};
  std::vector<glm::vec3> first;
  for (const std::string& g : groups) {
    engine::Object* o = engine.activeScene().Find("UI Root/MainMenu/" + g);
    ASSERT_NE(o, nullptr) << g;
    first.push_back(o->transform().position());
  }
  driver.Frames(2);
  for (size_t i = 0; i < groups.size(); ++i) {
    engine::Object* o = engine.activeScene().Find("UI Root/MainMenu/" + groups[i]);
    EXPECT_NEAR(glm::distance(first[i], o->transform().position()), 0.0f, 0.01f)
        << groups[i] << " moved after the frame the menu first showed in";
  }

  uikit::UISprite* cover = control->cover.get();
  ASSERT_NE(cover, nullptr);
  ASSERT_TRUE(cover->object().activeInHierarchy()) << "still fading half a second in";
  EXPECT_GT(cover->finalAlpha(), 0.05f);
  const std::vector<uikit::UIWidget*> order = uikit::CollectDrawList(engine::Layers::Bit(engine::Layers::kUI));
  const auto coverAt = std::find(order.begin(), order.end(), cover);
  ASSERT_NE(coverAt, order.end());
  for (auto it = coverAt + 1; it != order.end(); ++it)
    ADD_FAILURE() << PathOf((*it)->object()) << " is drawn above the cover";
  ASSERT_TRUE(driver.RunUntil([&] { return !cover->object().activeInHierarchy(); }, 240, "the cover goes"));
}

// Messages show where they cover nothing: "Not enough level" of the starter system's orbit menu beside the starter
// body, not over it; "Not enough GP" and "Needs level" of the planet menu clear of the body in the close-up and of
// every control shown with them. At every window shape.
TEST_F(ScreenLayoutTest, MessagesCoverNeitherTheBodyNorAControl) {
  auto overlapsShown = [](const uikit::UILabel& message, engine::Object& menu) {
    std::vector<std::string> hits;
    const Rect m = OnScreen(message);
    for (uikit::UIWidget* w : uikit::UIWidget::All()) {
      if (w == &message || !w->object().activeInHierarchy() || !w->transform().IsChildOf(menu.transform()) ||
          w->finalAlpha() <= 0.01f || IsBackdrop(*w))
        continue;
      if (auto* l = dynamic_cast<uikit::UILabel*>(w); l && l->text().empty()) continue;
      if (OnScreen(*w).Overlaps(m)) hits.push_back(PathOf(w->object()));
    }
    return hits;
  };
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    UseScreen(shape);
    MainUIControl* control = OpenMainScene();
    ASSERT_NE(control, nullptr);
    SolarSystem* solar = SolarLoader::share().get();
    auto* zoom = control->cam->GetComponent<CamZoom>();
    driver.Tap("UI Root/MainMenu/Left/OrbitButton");
    driver.Frames(12);
    OrbitMenu* orbit = control->orbitMenu->GetComponent<OrbitMenu>();
    uikit::UILabel* orbitMessage = orbit->messageLabel->label.get();
    ASSERT_EQ(orbitMessage->text(), uikit::Localization::Get("Not enough level"));
    const glm::vec2 body(zoom->solarCam->WorldToScreenPoint(solar->mainPlanet()->transform().position()));
    const float bodyRadius = 0.05f * static_cast<float>(engine::Screen::height()); // the starter body and a margin
    Rect around{body - glm::vec2(bodyRadius), body + glm::vec2(bodyRadius)};
    EXPECT_FALSE(OnScreen(*orbitMessage).Overlaps(around)) << OnScreen(*orbitMessage).Shown() << " over the body";
    EXPECT_TRUE(OnScreen(*orbitMessage).Inside(Screen(), kSlack));
    EXPECT_THAT(overlapsShown(*orbitMessage, *control->orbitMenu), IsEmpty());
    driver.Tap("UI Root/OrbitMenu/OrbitMainMenu/BackAnchor/BackButton");

    PlanetConfigMenu* config = OpenStarterCloseUp(*control);
    ASSERT_NE(config, nullptr);
    uikit::UILabel* message = config->messageLabel->label.get();
    // The close-up shows the body at the centre of the screen; a third of the height around it is its.
    const glm::vec2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    const Rect closeUp{centre - glm::vec2(engine::Screen::height() / 6.0f),
                       centre + glm::vec2(engine::Screen::height() / 6.0f)};
    auto check = [&](const std::string& expected) {
      SCOPED_TRACE(expected);
      driver.Frames(1);
      ASSERT_THAT(message->text(), ::testing::StartsWith(expected));
      EXPECT_FALSE(OnScreen(*message).Overlaps(closeUp)) << OnScreen(*message).Shown();
      EXPECT_TRUE(OnScreen(*message).Inside(Screen(), kSlack));
      EXPECT_THAT(overlapsShown(*message, *control->planetMenu), IsEmpty());
    };
    driver.Tap("UI Root/PlanetMenu/ConfigMenu/Bottom/CompleteAbsorbButton"); // with no GP
    check(uikit::Localization::Get("Not enough GP"));
    // The starter body completed into a star, then turned into a neutron star far below the level it needs.
    GameState::share().GP = 100000;
    for (int step = 0; step < 2; ++step) {
      driver.Tap("UI Root/PlanetMenu/ConfigMenu/Bottom/CompleteAbsorbButton");
      ASSERT_TRUE(driver.RunUntil([&] { return !config->isBusy; }, 600, "the completion ends"));
    }
    ASSERT_TRUE(config->planet && config->planet->isSun());
    driver.Tap("UI Root/PlanetMenu/ConfigMenu/Right/Holder/RightPanel/NeutronButton");
    check(uikit::Localization::Get("To Neutron Star\nRequire Level"));
  }
}

// A newcomer is told on the main menu where GP comes from, in the player's language, until the first press of
// Play; from then on the hint stays away, also on the next visit.
TEST_F(ScreenLayoutTest, TheMainMenuTellsANewcomerThatPlayEarnsGP) {
  MainUIControl* control = OpenMainScene();
  ASSERT_NE(control, nullptr);
  engine::Object* hint = engine.activeScene().Find("UI Root/MainMenu/Bottom/PlayHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeInHierarchy());
  auto* label = hint->GetComponent<uikit::UILabel>();
  for (const char* language : kLanguages) {
    uikit::Localization::SetLanguage(language);
    EXPECT_EQ(label->text(), uikit::Localization::Get("Press Play to earn GP"));
    EXPECT_EQ(label->MissingGlyphs(), 0) << language;
  }
  EXPECT_NE(uikit::Localization::Get("Press Play to earn GP", uikit::Localization::kChineseT),
            uikit::Localization::Get("Press Play to earn GP", uikit::Localization::kEnglish));
  uikit::Localization::SetLanguage(uikit::Localization::kEnglish);
  control->object().SendMessage("LoadOptionMenu");
  control->object().SendMessage("BackFromOptionMenu");
  EXPECT_TRUE(hint->activeInHierarchy()) << "still there until Play is pressed";

  driver.Tap("UI Root/MainMenu/Bottom/PlayButton");
  ASSERT_TRUE(driver.RunUntil([&] { return engine.activeScene().name() == "GameScene"; }, 60, "the arcade opens"));
  control = OpenMainScene();
  ASSERT_NE(control, nullptr);
  hint = engine.activeScene().Find("UI Root/MainMenu/Bottom/PlayHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(control->mainMenu->activeInHierarchy());
  EXPECT_FALSE(hint->activeInHierarchy()) << "the player has played";
}

// Without a store (the desktop), the buttons that only lead to a store page are hidden and open nothing; with a
// page for each set in the settings they show and open that page.
TEST_F(ScreenLayoutTest, StoreButtonsHideWithoutAStoreOrOpenThePageTheSettingsName) {
  struct Button {
    const char* scene;
    const char* path;
    const char* setting;
    const char* page;
  };
  const std::vector<Button> buttons = {
      {"MainScene", "UI Root/MainMenu/Top/ReviewButton", "reviewPage", "https://example.org/review"},
      {"MainScene", "UI Root/MainMenu/Top/ShareButton", "sharePage", "https://example.org/share"},
      {"MainScene", "UI Root/OptionMenu/MoreButton", "moreGamesPage", "https://example.org/more"},
      {"GameScene", "UI Root/OptionMenu/InviteGroup/InviteButton", "sharePage", "https://example.org/share"},
      {"GameScene", "UI Root/GameoverMenu/InviteGroup/InviteButton", "sharePage", "https://example.org/share"}};
  std::vector<std::string> opened;
  LinkOpener::SetHook([&](const std::string& url) { opened.push_back(url); });

  auto openAll = [&](const Button& b) {
    ASSERT_TRUE(driver.Open(b.scene, 60));
    engine::Object* button = engine.activeScene().Find(b.path);
    ASSERT_NE(button, nullptr) << b.path;
    // Show its menu the way the game does, so the button wakes.
    for (engine::Transform* t = button->transform().parent(); t; t = t->parent()) t->object().SetActive(true);
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.path);
    openAll(b);
    engine::Object* button = engine.activeScene().Find(b.path);
    EXPECT_FALSE(button->activeInHierarchy()) << "a store button shown on a device without a store";
  }
  // Clicking their handlers anyway opens nothing.
  ASSERT_TRUE(driver.Open("MainScene", 60));
  auto* control = engine.activeScene().FindObjectOfType<MainUIControl>();
  control->object().SendMessage("OpenGameReview");
  control->object().SendMessage("ShareAppLink");
  EXPECT_THAT(opened, IsEmpty()) << "a dead store page was opened";

  {
    std::ofstream settings(engine::Paths::ConfigPath() / "settings.json");
    settings << R"({"links": {"reviewPage": "https://example.org/review", "sharePage": "https://example.org/share",
                   "moreGamesPage": "https://example.org/more"}})";
  }
  engine::Settings::Reload();
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.path);
    openAll(b);
    engine::Object* button = engine.activeScene().Find(b.path);
    ASSERT_TRUE(button->activeInHierarchy()) << "the settings give it a page";
    opened.clear();
    driver.Tap(*button);
    EXPECT_EQ(opened, std::vector<std::string>{b.page});
  }
  std::filesystem::remove(engine::Paths::ConfigPath() / "settings.json");
  engine::Settings::Reload();
}

} // namespace
