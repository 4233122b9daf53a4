// The UI kit headless: localisation, layout of labels, sprite geometry, draw order, tweens and clicks.
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "uikit/Font.h"
#include "uikit/Localization.h"
#include "uikit/Tweens.h"
#include "uikit/UIAnchor.h"
#include "uikit/UIAtlas.h"
#include "uikit/UIButton.h"
#include "uikit/UICamera.h"
#include "uikit/UILabel.h"
#include "uikit/UILocalize.h"
#include "uikit/UIPanel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
using namespace uikit;

// Fixture for the widget tests: each test gets a fresh 1280x720 scene holding a UI root with one
// camera below it. The engine is a member, so it is constructed before SetUp creates any object.
// The raw pointers only refer to the scene's objects; the fixture never deletes them.
class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Set for each test because the size is changed through a static call, and
    // AnchorsFollowTheScreenShape goes through several sizes.
    engine::Screen::SetSize(1280, 720);
    root = engine::CreateObject("UI Root");
    root->SetLayer(engine::Layers::kUI);
    ui = root->AddComponent<UIRoot>();
    engine::Object* camObject = engine::CreateObject("Camera", &root->transform());
    camObject->SetLayer(engine::Layers::kUI);
    camObject->transform().SetLocalPosition({0, 0, -500});
    cam = camObject->AddComponent<engine::Camera>();
    // The camera sees the UI layer alone, so an object left on another layer would not be drawn by
    // it. That is why SetUp and Add put the layer on everything they create.
    cam->SetCullingMask(engine::Layers::Bit(engine::Layers::kUI));
    camObject->AddComponent<UICamera>();
    ui->Refit();
  }
  // Makes a child of parent, or of the UI root when parent is null, and gives it one component of
  // type T. The object has its parent and layer before the component is added.
  template <typename T> T* Add(const char* name, engine::Object* parent = nullptr) {
    engine::Object* o = engine::CreateObject(name, &(parent ? parent : root)->transform());
    o->SetLayer(engine::Layers::kUI);
    return o->AddComponent<T>();
  }
  engine::Engine engine;
  engine::Object* root = nullptr;
  UIRoot* ui = nullptr;
  engine::Camera* cam = nullptr;
};

TEST(Localization, KeysLanguagesAndFormatting) {
  const std::string path = ::testing::TempDir() + "/strings.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Load opens the file. Each pair holds the Traditional text first and the Simplified text
  // second.
  std::ofstream(path) << R"({"strings": {"Press to start": ["按任意鍵開始", "按任意键开始"],
                                         "bad": "not a pair"}})";
  ASSERT_TRUE(Localization::Load(path));
  int changes = 0;
  const int id = Localization::AddListener([&] { ++changes; });
  Localization::SetLanguage(Localization::kChineseT);
  EXPECT_EQ(Localization::Get("Press to start"), "按任意鍵開始");
  Localization::SetLanguage(Localization::kChineseS);
  EXPECT_EQ(Localization::Get("Press to start"), "按任意键开始");
  EXPECT_EQ(Localization::Get("No such key"), "No such key") << "an untranslated key shows its English text";
  EXPECT_FALSE(Localization::Has("bad")) << "a malformed entry is skipped";
  Localization::SetLanguage("Klingon");
  EXPECT_EQ(Localization::language(), Localization::kEnglish);
  EXPECT_EQ(Localization::Get("Press to start"), "Press to start");
  // One call for each SetLanguage above: Traditional, Simplified, and the unknown name that falls
  // back to English. Load ran before the listener was added, so it cannot count.
  EXPECT_EQ(changes, 3);
  // The listener holds a reference to the local counter, so it has to go before the test returns;
  // other tests change the language too.
  Localization::RemoveListener(id);
  EXPECT_EQ(Localization::Format("Press {0} more times\nto confirm Clear", {"2"}),
            "Press 2 more times\nto confirm Clear");
  // Arguments are picked by index, not by order of appearance, and an index past the end of the
  // list gives empty text.
  EXPECT_EQ(Localization::Format("{1}-{0}-{7}", {"a", "b"}), "b-a-");
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
  // The three bytes E4 B8 AD carry 4, 38 and 2D in hex, which join to U+4E2D.
  EXPECT_EQ(DecodeUtf8("a\xE4\xB8\xAD"), std::u32string(U"a中"));
  // A sequence cut short gives one replacement character per byte, here two, not one for the whole
  // sequence.
  EXPECT_EQ(DecodeUtf8("\xE4\xB8"), std::u32string(U"\uFFFD\uFFFD"));
  // The literal is split because b is a hex digit: written together, the escape would swallow it.
  EXPECT_EQ(DecodeUtf8("\xFF"
                       "b"),
            std::u32string(U"\uFFFDb"));
}

TEST_F(UiTest, LabelsWrapAndHaveEveryChineseGlyph) {
  ASSERT_TRUE(Font::Get().ok()) << "the CJK font must be installed";
  auto* label = Add<UILabel>("label");
  label->SetFontSize(30);
  label->SetSize(200, 200);
  label->SetOverflow(UILabel::Overflow::ClampContent);
  label->SetText("Press to start and build a solar system");
  const glm::vec2 wrapped = label->printedSize();
  EXPECT_LE(wrapped.x, 200.0f);
  EXPECT_GE(wrapped.y, 60.0f) << "two lines or more";
  EXPECT_FALSE(label->geometry().empty());

  for (const char* text : {"按任意鍵開始", "按任意键开始", "沒有足夠的 GP"}) {
    label->SetText(text);
    EXPECT_EQ(label->MissingGlyphs(), 0) << text;
    EXPECT_FALSE(label->geometry().empty());
  }
}

TEST_F(UiTest, ResizeFreelyLabelTakesItsTextSize) {
  auto* label = Add<UILabel>("label");
  label->SetOverflow(UILabel::Overflow::ResizeFreely);
  label->SetText("GP");
  const int one = label->width();
  label->SetText("GP GP GP");
  // Three times the text plus two spaces, hence more than three times the width.
  EXPECT_GT(label->width(), one * 3);
  EXPECT_EQ(label->height(), label->fontSize());
}

TEST_F(UiTest, SlicedSpriteKeepsItsBorders) {
  UIAtlas::SetTable({{"panel", 64, 64, {20, 20, 20, 20}}});
  auto* s = Add<UISprite>("panel");
  s->SetSprite("panel");
  s->SetType(UISprite::Type::Sliced);
  s->SetSize(300, 100);
  const UIGeometry& g = s->geometry();
  EXPECT_EQ(g.texture, "ui/panel");
  // Nine patches, each a quad of two triangles with six indices: 54 in all.
  EXPECT_EQ(g.indices.size(), 9u * 6u);
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& v : g.vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  // Vertices are laid out around the widget's centre, so a width of 300 runs from -150 to 150.
  EXPECT_FLOAT_EQ(minX, -150.0f);
  EXPECT_FLOAT_EQ(maxX, 150.0f);
  s->SetType(UISprite::Type::Filled);
  s->SetFillAmount(0.0f);
  EXPECT_TRUE(s->geometry().empty()) << "an empty progress fill draws nothing";
}

TEST_F(UiTest, DrawListOrdersByPanelThenDepthAndSkipsInvisible) {
  auto* back = Add<UIPanel>("back");
  back->depth = 0;
  auto* front = Add<UIPanel>("front");
  front->depth = 5;
  auto* a = Add<UISprite>("a", &front->object());
  a->depth = 1;
  auto* b = Add<UISprite>("b", &back->object());
  b->depth = 100;
  auto* c = Add<UISprite>("c", &front->object());
  c->depth = 0;
  const uint32_t uiMask = engine::Layers::Bit(engine::Layers::kUI);
  // Panel depth is compared first: b leads despite its depth of 100, because its panel is at 0 and
  // the other at 5. Within the front panel, c at 0 comes before a at 1.
  EXPECT_EQ(CollectDrawList(uiMask), (std::vector<UIWidget*>{b, c, a}));
  front->SetAlpha(0.0f);
  EXPECT_EQ(CollectDrawList(uiMask), (std::vector<UIWidget*>{b})) << "a panel at alpha 0 draws nothing";
  front->SetAlpha(0.5f);
  a->SetAlpha(0.5f);
  // Panel and widget alpha multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(a->finalAlpha(), 0.25f);
  back->object().SetActive(false);
  // The front panel is visible again at 0.5, so its two sprites remain while the inactive panel's
  // sprite drops out.
  EXPECT_EQ(CollectDrawList(uiMask).size(), 2u);
  EXPECT_TRUE(CollectDrawList(engine::Layers::Bit(0)).empty()) << "other cameras' layers draw no UI";
}

TEST_F(UiTest, TweensReachTheirTargetAndReportFinish) {
  auto* s = Add<UISprite>("title");
  s->SetAlpha(0.0f);
  bool finished = false;
  TweenAlpha* t = TweenAlpha::Begin(s->object(), 0.5f, 1.0f);
  t->onFinished.push_back([&] { finished = true; });
  engine.RunFrames(16); // 0.2667 s (the first frame only starts it)
  // About half of the 0.5 s has passed, so the alpha should be near 0.5; the wide bounds do not
  // tie the test to an exact curve or frame count.
  EXPECT_GT(s->alpha(), 0.3f);
  EXPECT_LT(s->alpha(), 0.7f);
  EXPECT_FALSE(finished);
  // Brings the total to 36 frames, 0.6 s, which is past the tween's end.
  engine.RunFrames(20);
  EXPECT_FLOAT_EQ(s->alpha(), 1.0f);
  EXPECT_TRUE(finished);

  TweenScale::Begin(s->object(), 1.0f, glm::vec3(0.0f));
  engine::Time::SetTimeScale(0.0f);
  // 70 frames are about 1.17 s of real time, enough for the 1 s tween only if it ignores the time
  // scale of 0.
  engine.RunFrames(70);
  EXPECT_FLOAT_EQ(s->transform().localScale().x, 0.0f) << "UI tweens run while the game is paused";
}

TEST_F(UiTest, ClickReachesTheTargetByNameOnlyWhenReleasedOnTheButton) {
  struct Menu : engine::Behaviour {
    int clicks = 0;
    void Awake() override {
      // The button finds this handler by its text name, so the string must match functionName
      // below exactly.
      RegisterHandler("OnClickOrbit", [this] { ++clicks; });
    }
  };
  auto* menu = engine::CreateObject("menu")->AddComponent<Menu>();
  auto* sprite = Add<UISprite>("button");
  sprite->SetSize(200, 80);
  sprite->transform().SetLocalPosition({100, 50, 0});
  auto* button = sprite->object().AddComponent<UIButton>();
  button->target = &menu->object();
  button->functionName = "OnClickOrbit";
  engine.Frame(1.0f / 60);

  // The button's centre on screen: UI (100, 50) from the centre of a 1280x720 screen at 800 units tall.
  const float k = 720.0f / 800.0f;
  // With k = 0.9 the centre is (730, 405). The 200x80 button covers 180x72 pixels, x from 640 to
  // 820 and y from 369 to 441, so (10, 10) is well outside.
  const glm::vec2 centre(640 + 100 * k, 360 + 50 * k);
  auto& input = engine.input();
  input.FeedMouseMove(centre);
  input.FeedMouseButtonDown(0);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(UICamera::IsOverUI(centre));
  EXPECT_FALSE(UICamera::IsOverUI({10, 10}));
  input.FeedMouseButtonUp(0);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(menu->clicks, 1);

  input.FeedMouseButtonDown(0);
  engine.Frame(1.0f / 60);
  // The move and the release arrive in the same frame, after a press on the button: where the
  // pointer is at release decides, not where it was pressed.
  input.FeedMouseMove({10, 10});
  input.FeedMouseButtonUp(0);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(menu->clicks, 1) << "released elsewhere: no click";

  button->SetEnabled(false);
  button->Click();
  EXPECT_EQ(menu->clicks, 1) << "a disabled button ignores clicks";
  button->SetEnabled(true);
  engine::Destroy(&menu->object());
  engine.Frame(1.0f / 60);
  button->Click(); // the target is gone: nothing happens, nothing breaks
}

TEST_F(UiTest, AnchorsFollowTheScreenShape) {
  auto* s = Add<UISprite>("gp");
  auto* anchor = s->object().AddComponent<UIAnchor>();
  anchor->side = UIAnchor::Side::TopRight;
  anchor->pixelOffset = {-90, -45};
  // For 1280x720 at 800 units the scale is 800 / 720 = 1.111: half the width is 711.1 and the
  // offset -100, so x = 611.1 and y = 400 - 50 = 350. At 1280x800 the scale is 1 and the offset
  // stays as given.
  struct Case {
    int w, h, design;
    float x, y;
  };
  // x = width in UI units / 2 + offset * (design / pixel height)
  const Case cases[] = {{1280, 720, 800, 1280 * 800 / 720.0f / 2 - 100, 400 - 50},
                        {1280, 800, 800, 640 - 90, 400 - 45},
                        {1024, 768, 1000, 1024 * 1000 / 768.0f / 2 - 90 * 1000 / 768.0f, 500 - 45 * 1000 / 768.0f}};
  for (const auto& c : cases) {
    engine::Screen::SetSize(c.w, c.h);
    ui->manualHeight = c.design;
    // Applied by hand because no frame runs in this loop; the screen size and the design height
    // must both be set first.
    anchor->Apply();
    const glm::vec3 p = s->transform().localPosition();
    EXPECT_NEAR(p.x, c.x, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(p.y, c.y, 0.01f) << c.w << "x" << c.h;
  }
}

TEST_F(UiTest, LocalizedLabelFollowsLanguage) {
  const std::string path = ::testing::TempDir() + "/strings2.json";
  std::ofstream(path) << R"({"strings": {"Orbit": ["軌道", "轨道"]}})";
  ASSERT_TRUE(Localization::Load(path));
  Localization::SetLanguage(Localization::kEnglish);
  auto* label = Add<UILabel>("orbit");
  // No frame runs in this test, so the label's text has to change within SetKey and SetLanguage
  // themselves.
  label->object().AddComponent<UILocalize>()->SetKey("Orbit");
  EXPECT_EQ(label->text(), "Orbit");
  Localization::SetLanguage(Localization::kChineseS);
  EXPECT_EQ(label->text(), "轨道");
  // The language is shared by the whole process, so it is put back to English for the tests that
  // follow.
  Localization::SetLanguage(Localization::kEnglish);
}

} // namespace
