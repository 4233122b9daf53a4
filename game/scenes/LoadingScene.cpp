/*
 * Runs one page of save slots: it loads each slot's system as a live preview, has cameras draw
 * them into textures, and handles paging, loading, creating and deleting. Awake restores the
 * remembered page, Start loads it, and each later page change goes through LoadSolar, which
 * replaces all previews. LateUpdate fits the pictures to the boxes and then decides which cameras
 * draw in this frame, led by the stale_ flags that other methods set. selectBox, cam, mySolar and
 * stale_ share the box index, while SlotOf turns a box index into a slot on the current page.
 * Delete mode and the delete menu sit on top as two further states that limit the input.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/core/FileData.h"
#include "game/core/GameState.h"
#include "game/goals/GoalTracker.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/CenterSelectBox.h"
#include "game/scenes/SlotLayoutSwitch.h"
#include "game/services/DeviceCallManager.h"
#include "uikit/Localization.h"
#include "uikit/Tweens.h"
#include "uikit/UILabel.h"
#include "uikit/UILocalize.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"
#include "uikit/UITexture.h"
#include "uikit/UIWidget.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {
namespace {

std::string SolarText() { return uikit::Localization::Get("Solar"); }

void SetActive(const engine::Ref<engine::Object>& o, bool active) {
  if (engine::Object* obj = o.get()) obj->SetActive(active);
}

} // namespace

LoadingScene::LoadingScene() { RegisterHandlers(); }

// Lets a derived layout choose its own page size, page count and preference key. maxPage is the
// index of the last page, so the number of pages is maxPage + 1.
LoadingScene::LoadingScene(int slotsPerPage, int maxPage, std::string pageKey)
    : slotsPerPage_(slotsPerPage), maxPage_(maxPage), pageKey_(std::move(pageKey)) {
  RegisterHandlers();
}

LoadingScene::~LoadingScene() = default;

// Buttons and Invoke find these methods by string; renaming an entry here means changing the
// matching name where the button is built.
void LoadingScene::RegisterHandlers() {
  RegisterHandler("LoadPreviousPage", [this] { LoadPreviousPage(); });
  RegisterHandler("LoadNextPage", [this] { LoadNextPage(); });
  RegisterHandler("ConfirmDeleteFile", [this] { ConfirmDeleteFile(); });
  RegisterHandler("BackFromDeleteMenu", [this] { BackFromDeleteMenu(); });
  RegisterHandler("OnClickOptionButton", [this] { OnClickOptionButton(); });
  RegisterHandler("OnClickBackButton", [this] { OnClickBackButton(); });
  RegisterHandler("HiddenCover", [this] { HiddenCover(); });
}

// Ignores a page out of range instead of clamping it, and loads nothing: the caller has to run
// LoadSolar afterwards.
void LoadingScene::SetPageIndex(int page) {
  if (page < minPage || page > maxPage_ || page == _pageIndex) return;
  _pageIndex = page;
}

void LoadingScene::Awake() {
  mySolar.resize(selectBox.size());
  int page = 0;
  if (engine::Prefs::HasKey(pageKey_)) {
    // A value of another kind reads as the marker and is named as such.
    constexpr int kNotAPage = -1000000;
    const int stored = engine::Prefs::GetInt(pageKey_, kNotAPage);
    if (stored == kNotAPage)
      engine::Log::Warning("LoadScene: the remembered page \"{}\" is not a number; page 1 is shown", pageKey_);
    else if (stored < minPage || stored > maxPage_)
      engine::Log::Warning("LoadScene: the remembered page {} (\"{}\") is out of range; page 1 is shown", stored,
                           pageKey_);
    else
      page = stored;
  }
  _pageIndex = page;
  if (uikit::UIRoot* r = root.get()) {
    const float aspect = uiCam ? uiCam->aspect() : engine::Screen::aspect();
    r->manualHeight = SlotLayoutSwitch::DesignHeight(aspect, r->manualHeight);
  }
  if (cover) cover->object().SetActive(true);
}

void LoadingScene::Start() {
  LoadSolar();
  DeviceCallManager::share().LoadFullScreenAd(1);
  if (cover) {
    // The fade waits 0.2 s and lasts 2 s, so it is over at 2.2 s; the cover is switched off at 3
    // s, after the fade has ended.
    uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(cover->object(), 2.0f, 0.0f);
    fade->delay = 0.2f;
    fade->Play(true);
    Invoke("HiddenCover", 3.0f);
  }
}

// Brings back the cameras but not the systems, which OnDisable destroyed. Those return through
// Start or ShowSlot.
void LoadingScene::OnEnable() {
  for (const auto& c : cam)
    if (engine::Camera* camera = c.get()) camera->object().SetActive(true);
  // The pictures are of what the layout showed when it was last on the screen.
  for (size_t i = 0; i < cam.size(); ++i) MarkStale(static_cast<int>(i));
}

void LoadingScene::OnDisable() {
  // The other layout takes over (or the scene ends): no preview of this one stays behind.
  for (size_t i = 0; i < mySolar.size(); ++i) DestroyPreview(static_cast<int>(i));
  for (const auto& c : cam)
    if (engine::Camera* camera = c.get()) camera->object().SetActive(false);
  // Leaves delete mode completely, so the layout comes back with its loading buttons and no open
  // menu.
  if (isDeleteMode || DeleteMenuOpen()) {
    SetActive(deleteMenu, false);
    SetDeleteMode(false);
    ShowPageButtons();
    for (const auto& b : selectBox)
      if (b) b->ConfigLoadingMode();
  }
  // Before Awake the index is not the remembered page yet, and storing it would overwrite the
  // player's page.
  if (awakened()) StorePage();
}

void LoadingScene::OnDestroy() {
  if (awakened()) StorePage();
  DropPictures();
}

// The object's name is part of the key, which keeps the layouts' pictures apart: box 2 of an
// object called "FourSlots" gets "FourSlots/Preview2".
std::string LoadingScene::PictureName(int box) const { return fmt::format("{}/Preview{}", object().name(), box); }

void LoadingScene::DropPictures() {
  for (size_t i = 0; i < cam.size(); ++i) {
    const std::string name = PictureName(static_cast<int>(i));
    const auto shown = engine::TextureLibrary::Shared().Find(name);
    // Only the library's slot that is this box's picture: a later scene may have made its own by that name.
    if (shown && cam[i] && shown == cam[i]->targetTexture()) engine::TextureLibrary::Shared().Remove(name);
  }
}

// Asks for a redraw of the box in the next SchedulePreviews, whether or not its turn has come.
// Flags added when the list grows start as stale, so a new box is drawn at once.
void LoadingScene::MarkStale(int box) {
  if (box < 0) return;
  if (stale_.size() < cam.size()) stale_.resize(cam.size(), true);
  if (static_cast<size_t>(box) < stale_.size()) stale_[static_cast<size_t>(box)] = true;
}

void LoadingScene::StorePage() {
  engine::Prefs::SetInt(pageKey_, _pageIndex);
  engine::Prefs::Save();
}

// Opens the page that holds the slot, clamped to the existing ones. With four slots a page, slot 6
// gives page index 1, shown as page 2. Before Start just the index is set, because Start does the
// loading.
void LoadingScene::ShowSlot(int slot) {
  slot = std::clamp(slot, 0, (maxPage_ + 1) * slotsPerPage_ - 1);
  _pageIndex = slot / slotsPerPage_;
  if (started()) LoadSolar();
}

void LoadingScene::Update() {
  using engine::Input;
  using engine::KeyCode;
  // The open menu takes all keys: the return below keeps paging and the number keys from acting
  // behind it.
  if (DeleteMenuOpen()) {
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
      ConfirmDeleteFile();
    else if (Input::GetKeyDown(KeyCode::Escape))
      BackFromDeleteMenu();
    return;
  }
  if (Input::GetKeyDown(KeyCode::Escape)) {
    // Escape goes back one step at a time: first out of delete mode, then out of the scene.
    if (isDeleteMode)
      OnClickOptionButton();
    else
      OnClickBackButton();
    return;
  }
  if (Input::GetKeyDown(KeyCode::Delete) || Input::GetKeyDown(KeyCode::Backspace)) {
    OnClickOptionButton();
    return;
  }
  // Paging is blocked in delete mode, matching the hidden page buttons.
  if (!isDeleteMode) {
    if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::PageUp)) LoadPreviousPage();
    if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::PageDown)) LoadNextPage();
  }
  for (size_t i = 0; i < selectBox.size() && i < 9; ++i) {
    const int n = static_cast<int>(i);
    // Key 1 stands for box 0, key 9 for box 8. Adding n relies on the digit codes following one
    // another in KeyCode.
    if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + n)) ||
        Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + n))) {
      if (CenterSelectBox* b = selectBox[i].get()) b->PressActiveButton();
      return;
    }
  }
}

void LoadingScene::LateUpdate() { FitPreviewCameras(); }

void LoadingScene::FitPreviewCameras() {
  engine::Camera* ui = uiCam.get();
  if (!ui) return;
  const int sw = engine::Screen::width(), sh = engine::Screen::height();
  for (size_t i = 0; i < cam.size() && i < selectBox.size(); ++i) {
    engine::Camera* c = cam[i].get();
    CenterSelectBox* box = selectBox[i].get();
    if (!c || !box || !box->previewArea) continue;
    const int n = static_cast<int>(i);
    // Corners 0 and 2 are opposite ones, taken as lower left and upper right, so their difference
    // is the area's size in screen pixels.
    const std::vector<glm::vec3> corners = box->previewArea->worldCorners();
    const glm::vec3 lo = ui->WorldToScreenPoint(corners[0]);
    const glm::vec3 hi = ui->WorldToScreenPoint(corners[2]);
    // At least one pixel, so no texture gets size zero; the inner max keeps the clamp's limits in
    // order even if the screen reports 0.
    const int w = std::clamp(static_cast<int>(std::lround(hi.x - lo.x)), 1, std::max(1, sw));
    const int h = std::clamp(static_cast<int>(std::lround(hi.y - lo.y)), 1, std::max(1, sh));
    // The picture is the area's size rounded up to whole steps and drawn into its lower-left corner, so a window
    // resized by dragging makes a new one only now and then; a picture twice as large as needed is made anew.
    const std::shared_ptr<engine::Texture>& target = c->targetTexture();
    // The upper limit is never below one step. Otherwise an area under half a step wide would find
    // its one-step picture too large and remake it each frame.
    if (!target || target->width() < w || target->height() < h || target->width() > std::max(2 * w, kPictureStep) ||
        target->height() > std::max(2 * h, kPictureStep)) {
      // Rounds up to a multiple of the step: if the step were 64, 300 pixels would become 320 and
      // 320 would stay 320.
      auto step = [](int pixels) { return (pixels + kPictureStep - 1) / kPictureStep * kPictureStep; };
      // One screen pixel a texel, sampled as it is: the picture shows exactly what the camera drew.
      auto picture = std::make_shared<engine::Texture>(PictureName(n), step(w), step(h));
      picture->SetFilter(engine::TextureFilter::Point);
      picture->SetWrap(engine::TextureWrap::Clamp);
      picture->SetMipmaps(false);
      // The widget receives the picture by name below, so the library has to hold it first.
      engine::TextureLibrary::Shared().Add(picture);
      c->SetTargetTexture(std::move(picture));
      if (uikit::UITexture* shown = box->picture.get()) shown->SetTexture(PictureName(n));
      MarkStale(n);
    }
    // Reads the texture from the camera again, as it may have just been replaced. An area 300 wide
    // in a picture 320 wide uses 0.9375 of it.
    const glm::vec4 used{0.0f, 0.0f, static_cast<float>(w) / static_cast<float>(c->targetTexture()->width()),
                         static_cast<float>(h) / static_cast<float>(c->targetTexture()->height())};
    if (c->rect() != used) {
      c->SetRect(used);
      // The widget must show the same part that the camera draws into; a different rect would
      // stretch the preview or show unused texels.
      if (uikit::UITexture* shown = box->picture.get()) shown->SetUVRect(used);
      MarkStale(n);
    }
    // Comes after the rect is set, since the framing depends on the camera's aspect and pixel
    // height.
    FramePreview(n);
  }
  SchedulePreviews();
}

// Limits the drawing per frame: a camera that is switched off leaves its last picture in the
// texture. Stale boxes draw at once, on top of the boxes whose turn it is.
void LoadingScene::SchedulePreviews() {
  const int n = static_cast<int>(cam.size());
  if (n == 0) return;
  if (stale_.size() < cam.size()) stale_.resize(cam.size(), true);
  const int turn = std::min(kPreviewsDrawnPerFrame, n);
  for (int i = 0; i < n; ++i) {
    // With four boxes, two a frame and previewTurn_ at 3, box 3 has place 0 and box 0 place 1, so
    // these two draw; the turn then moves on to 1. Adding n keeps the remainder from going
    // negative.
    const int place = (i - previewTurn_ + n) % n; // where box i comes in this frame's turn
    const bool stale = stale_[static_cast<size_t>(i)];
    if (engine::Camera* c = cam[static_cast<size_t>(i)].get()) c->SetEnabled(stale || place < turn);
    stale_[static_cast<size_t>(i)] = false;
  }
  previewTurn_ = (previewTurn_ + turn) % n;
}

void LoadingScene::FramePreview(int box) {
  if (box < 0 || static_cast<size_t>(box) >= cam.size() || static_cast<size_t>(box) >= mySolar.size()) return;
  engine::Camera* c = cam[static_cast<size_t>(box)].get();
  SolarSystem* s = mySolar[static_cast<size_t>(box)].get();
  if (!c || !s) return;
  // The whole system across the box, however narrow the box is.
  c->SetOrthographicSize(s->SolarRadius() / 1.1f / std::min(1.0f, c->aspect()));
  // The box is small: the belts' pieces are below a pixel there at most window sizes (the orthographic size is half
  // the box's height in world units).
  const auto boxPixels = static_cast<float>(c->pixelHeight());
  // Passes pixels per world unit: 300 pixels at size 100 make 1.5. The checks prevent a division
  // by zero.
  if (boxPixels > 0.0f && c->orthographicSize() > 0.0f) s->FitBeltsToScreen(boxPixels / (2.0f * c->orthographicSize()));
}

// Works on an empty box too, so callers need not check first. Clearing the entry stops
// FramePreview from using the dying system, and the stale mark gets the box redrawn without it.
void LoadingScene::DestroyPreview(int box) {
  if (box < 0 || static_cast<size_t>(box) >= mySolar.size()) return;
  if (SolarSystem* s = mySolar[static_cast<size_t>(box)].get()) {
    s->object().SetActive(false); // out of sight this frame, gone at its end
    engine::Destroy(&s->object());
  }
  mySolar[static_cast<size_t>(box)] = nullptr;
  MarkStale(box);
}

// Rebuilds all boxes for the current page. A box counts as filled only when its data was read and
// a system was built from it; otherwise it is configured as empty.
void LoadingScene::LoadSolar() {
  mySolar.resize(selectBox.size());
  for (size_t i = 0; i < selectBox.size(); ++i) {
    const int box = static_cast<int>(i);
    DestroyPreview(box);
    const int slot = SlotOf(box);
    bool hasFile = false;
    if (auto data = SolarLoader::Load(slot)) {
      if (SolarSystem* s = SolarSystem::LoadSolarSystemData(*data)) {
        // Systems stand side by side along x, each in front of its own box's camera.
        s->transform().SetPosition({kPreviewSpacing * static_cast<float>(box), 0.0f, 0.0f});
        mySolar[i] = s;
        hasFile = true;
        FramePreview(box);
        MarkStale(box);
      }
    } else if (FileData::IsFileExist(SolarLoader::FileName(slot))) {
      engine::Log::Warning("LoadScene: slot {} cannot be read; it is shown as empty and its file is left as it is",
                           slot);
    }
    if (CenterSelectBox* b = selectBox[i].get()) b->Config(SolarLoader::DisplayFileName(slot, SolarText()), hasFile);
  }
  ShowPageButtons();
  if (pageLabel) pageLabel->SetText(fmt::format("{} / {}", _pageIndex + 1, maxPage_ + 1));
  GoalTracker::SlotPageShown(SlotOf(0));
}

void LoadingScene::ShowPageButtons() {
  if (pageButton.size() > 0) SetActive(pageButton[0], _pageIndex != minPage);
  if (pageButton.size() > 1) SetActive(pageButton[1], _pageIndex != maxPage_);
}

void LoadingScene::HidePageButtons() {
  for (const auto& b : pageButton) SetActive(b, false);
}

bool LoadingScene::DeleteMenuOpen() const { return deleteMenu && deleteMenu->activeSelf(); }

void LoadingScene::LoadPreviousPage() {
  // Returns early at the first page, so the previews are not destroyed and loaded again for
  // nothing.
  if (_pageIndex == minPage) return;
  SetPageIndex(_pageIndex - 1);
  LoadSolar();
}

void LoadingScene::LoadNextPage() {
  if (_pageIndex == maxPage_) return;
  SetPageIndex(_pageIndex + 1);
  LoadSolar();
}

void LoadingScene::OnNewFile(int index) {
  // Notes the slot in storeFileIndex and leaves the current file index alone, unlike OnLoadFile,
  // which sets that one.
  GameState::share().storeFileIndex = SlotOf(index);
  DeviceCallManager::ChangeScene("StoreScene");
}

void LoadingScene::OnLoadFile(int index) {
  GameState::share().SetFileIndex(SlotOf(index));
  DeviceCallManager::ChangeScene("MainScene");
}

void LoadingScene::OnDeleteFile(int index) {
  // Keeps the box index, not the slot; ConfirmDeleteFile turns it into a slot again, so the page
  // must not change while the menu is open.
  currentIndex = index;
  for (const auto& b : selectBox)
    if (b) b->ShowDeleteButton(false);
  if (deleteMenuTitle) deleteMenuTitle->SetText(uikit::Localization::Get("Delete this slot?"));
  if (deleteMenuFileName) deleteMenuFileName->SetText(SolarLoader::DisplayFileName(SlotOf(index), SolarText()));
  SetActive(deleteMenu, true);
}

void LoadingScene::ConfirmDeleteFile() {
  // The handler can also be called by name, so without an open menu nothing is deleted.
  if (!DeleteMenuOpen()) return;
  const int slot = SlotOf(currentIndex);
  SolarLoader::Delete(slot);
  engine::Log::Info("LoadScene: slot {} deleted", slot);
  DestroyPreview(currentIndex);
  SetActive(deleteMenu, false);
  for (size_t i = 0; i < selectBox.size(); ++i) {
    CenterSelectBox* b = selectBox[i].get();
    if (!b) continue;
    // The deleted box is set up anew as empty, while the others merely return to their loading
    // buttons. Delete mode ends after a single deletion.
    if (static_cast<int>(i) == currentIndex)
      b->Config(SolarLoader::DisplayFileName(slot, SolarText()), false);
    else
      b->ConfigLoadingMode();
  }
  SetDeleteMode(false);
  ShowPageButtons();
}

// Cancels this one choice but stays in delete mode: the delete buttons that OnDeleteFile hid are
// set up again, and the page buttons stay hidden.
void LoadingScene::BackFromDeleteMenu() {
  SetActive(deleteMenu, false);
  for (const auto& b : selectBox)
    if (b) b->ConfigDeleteMode();
}

// Switches delete mode on or off; while the delete menu is open it does nothing, so the mode
// cannot end underneath the question.
void LoadingScene::OnClickOptionButton() {
  if (!isDeleteMode) {
    SetDeleteMode(true);
    HidePageButtons();
    for (const auto& b : selectBox)
      if (b) b->ConfigDeleteMode();
  } else if (!DeleteMenuOpen()) {
    SetDeleteMode(false);
    ShowPageButtons();
    for (const auto& b : selectBox)
      if (b) b->ConfigLoadingMode();
  }
}

void LoadingScene::SetDeleteMode(bool on) {
  isDeleteMode = on;
  if (uikit::UILocalize* t = optionTitle.get()) t->SetKey(on ? "Done" : "Delete");
}

void LoadingScene::OnClickBackButton() { DeviceCallManager::ChangeScene("MainScene"); }

void LoadingScene::HiddenCover() {
  if (cover) cover->object().SetActive(false);
}

} // namespace game
