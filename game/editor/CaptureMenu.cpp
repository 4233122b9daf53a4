/*
 * Runs the photo menu's two flows, capture and gallery, which meet in the numbered files of the
 * data folder. Button presses arrive as named messages and switch views by showing and hiding
 * objects. A capture is a routine that reserves a number and requests a screen readback, whose
 * callback encodes and writes the file. Opening the gallery takes a snapshot of the photo numbers
 * in photos_ and finalIndex, and LoadGallery turns startIndex into a page of that snapshot. Update
 * hands finished decodes to the thumbnails, and currentButton links the opened photo to sharing
 * and deleting.
 */
#include "game/editor/CaptureMenu.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Texture.h"
#include "game/core/GameState.h"
#include "game/editor/CamZoom.h"
#include "game/editor/EditorControl.h"
#include "game/editor/PhotoButton.h"
#include "game/goals/GoalTracker.h"
#include "game/ui/TextureImage.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace game {
namespace {
namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;

// FilenameOf writes names with these two parts and NumberOfName recognises them. Changing either
// hides the photos already on disk from the gallery and from the numbering.
constexpr std::string_view kPrefix = "orbaluneImage-";
constexpr std::string_view kExtension = ".jpg";

// An unset reference is skipped here and in the two helpers below, so the menu also works with
// some of its parts missing.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (engine::Object* obj = o.get()) obj->SetActive(shown);
}
template <typename W> void ShowWidget(const engine::Ref<W>& w, bool shown) {
  if (W* widget = w.get()) widget->object().SetActive(shown);
}
void Place(const engine::Ref<engine::Object>& o, float x, float y) {
  if (engine::Object* obj = o.get()) obj->transform().SetLocalPosition({x, y, 0.0f});
}

} // namespace

int CaptureMenu::NumberOfName(std::string_view name) {
  // The length test comes first: it keeps the substr positions in range and stops prefix and
  // extension from overlapping. The shortest accepted name has 14 + 6 + 4 = 24 characters.
  if (name.size() < kPrefix.size() + 6 + kExtension.size() || name.substr(0, kPrefix.size()) != kPrefix ||
      name.substr(name.size() - kExtension.size()) != kExtension)
    return -1;
  const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
  // from_chars alone would accept a minus sign: "-00012" parses as -12 and formats back to the
  // same six characters, so the final comparison would not catch it.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
  int n = -1;
  // A number too large for int, such as 2147483648, sets ec and is refused rather than wrapped.
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size()) return -1;
  // Only the name the game itself gives that number counts (six digits at least, no extra leading zeros).
  return name == fmt::format("{}{:06d}{}", kPrefix, n, kExtension) ? n : -1;
}

namespace {

// A path as a player reads it: the home folder written as "~".
std::string ShortPath(const fs::path& path) {
  const char* home = std::getenv("HOME");
  const std::string p = path.string();
  // Without an absolute home folder there is nothing to shorten, and the full path is shown.
  if (!home || home[0] != '/') return p;
  std::string h = fs::path(home).lexically_normal().string();
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  // The character after the home folder must be a slash, so "/home/sam" does not match
  // "/home/sammy/a.jpg". The home folder itself is also returned unshortened.
  if (p.size() <= h.size() || p.compare(0, h.size(), h) != 0 || p[h.size()] != '/') return p;
  // Built by appending, which GCC 12's optimiser does not mistake for an overlapping copy.
  std::string shorter = "~";
  // The copied rest starts with its slash: "/home/sam/data/a.jpg" becomes "~/data/a.jpg".
  shorter.append(p, h.size(), std::string::npos);
  return shorter;
}

// A stored count or page: a whole number of at least 0; anything else is logged and read as 0.
int ReadNumber(const char* key) {
  // A key that was never stored is the normal first run and gives 0 without a warning.
  if (!Prefs::HasKey(key)) return 0;
  const int value = Prefs::GetInt(key, -1);
  if (value >= 0) return value;
  Log::Warning("preference {} is not a number of 0 or more; read as 0", key);
  return 0;
}
} // namespace

CaptureMenu::CaptureMenu() { RegisterHandlers(); }

// The strings are the message names that the buttons and the back key send. They are matched at
// run time, so a name changed on one side only still compiles but leaves its button without
// effect. OnClickImageButton is not among them because it needs the thumbnail as an argument.
void CaptureMenu::RegisterHandlers() {
  RegisterHandler("Capture", [this] { Capture(); });
  RegisterHandler(EditorControl::kBackKeyMessage, [this] { OnBackKey(); });
  RegisterHandler("ExitMenu", [this] { ExitMenu(); });
  RegisterHandler("OnClickGalleryButton", [this] { OnClickGalleryButton(); });
  RegisterHandler("NextPage", [this] { NextPage(); });
  RegisterHandler("PrevPage", [this] { PrevPage(); });
  RegisterHandler("OnClickPhotoCloseButton", [this] { OnClickPhotoCloseButton(); });
  RegisterHandler("OnClickShareImageButton", [this] { OnClickShareImageButton(); });
  RegisterHandler("OnClickShareButton", [this] { OnClickShareButton(); });
  RegisterHandler("OnClickNotShareButton", [this] { OnClickNotShareButton(); });
  RegisterHandler("OnClickDeleteButton", [this] { OnClickDeleteButton(); });
  RegisterHandler("OnClickConfirmDeleteButton", [this] { OnClickConfirmDeleteButton(); });
  RegisterHandler("ReturnFromDeleteMenu", [this] { ReturnFromDeleteMenu(); });
}

// Six digits are a minimum, not a limit: 12 gives "000012" and 1234567 keeps all seven digits.
// NumberOfName reads both forms back.
std::string CaptureMenu::FilenameOf(int index) {
  return (engine::Paths::PersistentDataPath() / fmt::format("{}{:06d}{}", kPrefix, index, kExtension)).string();
}

bool CaptureMenu::IsFileExist(int index) const { return PhotoButton::IsFileExist(GetFilename(index)); }

std::set<int> CaptureMenu::PhotoNumbers() {
  std::set<int> numbers;
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable folder from throwing. The loop then
  // ends, and the numbers gathered so far are returned after a warning.
  for (fs::directory_iterator it(engine::Paths::PersistentDataPath(), ec), end; !ec && it != end; it.increment(ec)) {
    const int n = NumberOfName(it->path().filename().string());
    // A separate error code, so that one entry whose type cannot be read is passed over without
    // ending the listing.
    std::error_code typeError;
    if (n >= 0 && it->is_regular_file(typeError)) numbers.insert(n);
  }
  if (ec)
    Log::Warning("the photos in {} cannot be listed: {}", engine::Paths::PersistentDataPath().string(), ec.message());
  return numbers;
}

int CaptureMenu::FileIndexCount() {
  const int stored = ReadNumber(kCountKey);
  const std::set<int> photos = PhotoNumbers();
  // The set is ordered, so rbegin is the highest photo. With photos up to 12, a stored 13 is
  // returned as it is, while a stored 5 gives 13.
  if (photos.empty() || *photos.rbegin() < stored) return stored;
  // Stays at INT_MAX instead of overflowing; CaptureSeqence takes that value as "no numbers left".
  // The corrected count is only returned here, and is stored by the next capture.
  const int next = *photos.rbegin() == INT_MAX ? INT_MAX : *photos.rbegin() + 1;
  Log::Warning("{} {} is behind the photos in the data folder; photos count on from {}", kCountKey, stored, next);
  return next;
}

void CaptureMenu::SetFileIndexCount(int count) {
  Prefs::SetInt(kCountKey, count);
  Prefs::Save();
}

namespace {
struct CaptureInstance {
  engine::Ref<CaptureMenu> menu;
};
} // namespace

// The reference lives in the state of the current Runtime rather than in a global, so each run has
// its own.
engine::Ref<CaptureMenu>& CaptureMenu::share() { return engine::Runtime::Current().State<CaptureInstance>().menu; }

void CaptureMenu::Awake() { share() = this; }

void CaptureMenu::OnDestroy() {
  // Cleared only while it still points here, so a menu that has since taken the slot keeps it.
  if (share().get() == this) share().reset();
}

void CaptureMenu::Start() { Layout(); }

void CaptureMenu::OnEnable() {
  ShowCaptureView();
  // Catches a screen size that changed since the last layout without waiting for the next Update.
  if (root && root->size() != laidOutFor_) Layout();
}

void CaptureMenu::OnDisable() {
  // Routines stop with the menu: a capture cut short must not leave the system stopped.
  if (isCapturing) {
    // Done only during a capture, so that closing the menu at other times leaves the time scale
    // alone.
    engine::Time::SetTimeScale(1.0f);
    isCapturing = false;
  }
}

// Also undoes what an interrupted capture leaves behind: the flash goes and the hidden buttons
// return. The full-size texture is released as well, so isFullImageShown starts out false.
void CaptureMenu::ShowCaptureView() {
  ShowWidget(whiteBackground, false);
  Show(mainMenu, true);
  Show(galleryMenu, false);
  Show(shareMenu, false);
  Show(deleteMenu, false);
  if (fullImage) {
    fullImage->SetTexture(nullptr);
    fullImage->object().SetActive(false);
  }
}

void CaptureMenu::Layout() {
  // Start calls this even when no root is set; the fallback size then gives a frame of 800 units.
  const glm::vec2 size = root ? root->size() : glm::vec2(1422.0f, 800.0f);
  laidOutFor_ = size;
  // The 0.01 absorbs float error: a side of 799.995 still gives 800 instead of 799. The lower
  // bound of 2 keeps the half side at 1 or more.
  const int m = std::max(2, static_cast<int>(std::floor(std::min(size.x, size.y) + 0.01f)));
  const int a = m / 2;
  const float fa = static_cast<float>(a);
  pictureSize = m;
  for (auto* s : {&background, &whiteBackground, &galleryBacking})
    if (uikit::UISprite* sprite = s->get()) sprite->SetSize(m, m);
  if (fullImage) fullImage->SetSize(m - 2, m - 2);

  const float halfW = size.x * 0.5f, halfH = size.y * 0.5f;
  // Positions count from the centre of the screen. At 1422x800 the gap beside the frame is 711 -
  // 400 = 311, so this case applies and the column stands in the middle of the gap, at x = 555.5.
  if (halfW - fa >= 170.0f) {
    // Wide: the buttons in a column between the frame and the right edge.
    const float x = (halfW - fa) * 0.5f + fa;
    Place(captureButton, x, 0.0f);
    Place(galleryButton, x, 200.0f);
    Place(deleteButton, x, 120.0f);
    Place(shareButton, x, -120.0f);
    // The way back heads the column, below the GP counter.
    const float top = std::min(fa - 60.0f, halfH - 110.0f);
    Place(closeButton, x, top);
    Place(photoCloseButton, x, top);
    Place(nextButton, fa + 50.0f, static_cast<float>(-m / 2 + 90));
    Place(prevButton, static_cast<float>(-m / 2 - 50), static_cast<float>(-m / 2 + 90));
  } else if (halfH - fa >= 120.0f) {
    // Tall: the frame spans the width; the buttons in a row below it, the close button above it.
    const float y = std::max(-fa - 75.0f, -halfH + 60.0f);
    // At 800x1422 the row lies at max(-475, -651) = -475, which is 75 units below the frame. On a
    // shorter screen the second bound keeps it 60 units above the lower edge.
    Place(captureButton, 0.0f, y);
    Place(galleryButton, -fa + 90.0f, y);
    Place(deleteButton, -110.0f, y);
    Place(shareButton, 110.0f, y);
    Place(closeButton, fa - 70.0f, std::min(fa + 50.0f, halfH - 40.0f));
    Place(photoCloseButton, fa - 70.0f, std::min(fa + 50.0f, halfH - 40.0f));
    Place(prevButton, -fa + 50.0f, y);
    Place(nextButton, fa - 50.0f, y);
  } else {
    // Nearly square: no room beside the frame; the buttons stand over its right edge (hidden while capturing).
    const float x = halfW - 100.0f;
    // At 1000x800 the gap is 100 at the side and 0 below, too small for both cases above, so x =
    // 400 lies on the frame's edge.
    Place(captureButton, x, 0.0f);
    Place(galleryButton, x, 200.0f);
    Place(deleteButton, x, 120.0f);
    Place(shareButton, x, -120.0f);
    Place(closeButton, x, std::min(290.0f, halfH - 110.0f));
    Place(photoCloseButton, x, std::min(290.0f, halfH - 110.0f));
    Place(prevButton, -halfW + 60.0f, -fa + 90.0f);
    Place(nextButton, halfW - 60.0f, -fa + 90.0f);
  }

  // Four thumbnails, two by two inside the frame, 300 units wide where there is room.
  const int thumb = std::min(300, (m - 60) / 2);
  // Half a thumbnail plus 10 leaves 20 units between neighbours: 300 wide gives centres at -160
  // and 160. A frame of 500 gives thumbnails of 220 and centres at 120 either side.
  const float offset = static_cast<float>(thumb) * 0.5f + 10.0f;
  for (int k = 0; k < amount; ++k) {
    PhotoButton* b = photoButtons[static_cast<size_t>(k)].get();
    if (!b) continue;
    // Slots run in reading order: 0 and 1 on top, 2 and 3 below, with the even ones on the left.
    b->object().transform().SetLocalPosition({k % 2 == 0 ? -offset : offset, k < 2 ? offset : -offset, 0.0f});
    if (b->image) b->image->SetSize(thumb, thumb);
    if (b->indexlabel)
      b->indexlabel->object().transform().SetLocalPosition({0.0f, -static_cast<float>(thumb) * 0.5f + 18.0f, 0.0f});
  }
  if (resultLabel) {
    resultLabel->SetSize(m - 40, 64);
    resultLabel->object().transform().SetLocalPosition({0.0f, -fa + 44.0f, 0.0f});
  }
  if (engine::Object* c = shareContent.get()) {
    // Shrinks the panel in frames under 630 units and never enlarges it: a frame of 475 gives 465
    // / 620 = 0.75.
    const float s = std::min(1.0f, static_cast<float>(m - 10) / 620.0f);
    c->transform().SetLocalScale({s, s, 1.0f});
  }
}

void CaptureMenu::Update() {
  if (root && root->size() != laidOutFor_) Layout();
  // Each finished decode is offered to the thumbnails until one accepts it. A result that none
  // accepts is dropped.
  for (PhotoDecoder::Result& result : decoder_.Take())
    for (auto& b : photoButtons)
      if (PhotoButton* button = b.get(); button && button->ShowDecoded(result)) break;
}

// Escape (the scene's back key, sent to the menu shown): one view back.
void CaptureMenu::OnBackKey() {
  // Leaving in the middle of a capture would stop its routine. The confirmations are tested before
  // the gallery because galleryMenu stays active beneath them.
  if (isCapturing) return;
  if (shareMenu && shareMenu->activeSelf())
    OnClickNotShareButton();
  else if (deleteMenu && deleteMenu->activeSelf())
    ReturnFromDeleteMenu();
  else if (galleryMenu && galleryMenu->activeSelf())
    OnClickPhotoCloseButton();
  else
    ExitMenu();
}

void CaptureMenu::Capture() {
  // The flag stays set until the flash is over, so a second press cannot start an overlapping
  // capture and take another number.
  if (isCapturing) return;
  StartRoutine(CaptureSequence());
}

engine::Routine CaptureMenu::CaptureSequence() {
  isCapturing = true;
  Show(mainMenu, false);
  co_await CaptureSeqence();
  // The flash starts only after the inner routine has seen the readback finish, so it cannot
  // appear in the photo. The time scale is back at 1 by then.
  ShowWidget(whiteBackground, true);
  co_await engine::Seconds{0.1f};
  ShowWidget(whiteBackground, false);
  Show(mainMenu, true);
  isCapturing = false;
}

engine::Routine CaptureMenu::CaptureSeqence() {
  engine::Time::SetTimeScale(0.0f);
  co_await engine::EndOfFrame{};
  const int n = FileIndexCount();
  // The next number could not be stored, because n + 1 would overflow. This early exit has to
  // restore the time scale itself.
  if (n == INT_MAX) {
    Log::Error("photo numbers have run out ({} is {}); no photo taken", kCountKey, n);
    engine::Time::SetTimeScale(1.0f);
    co_return;
  }
  SetFileIndexCount(n + 1);
  // Must be set before CaptureImage, which copies the name for its callback.
  capturedImageFileName = GetFilename(n);
  co_await engine::EndOfFrame{};
  const engine::ScreenReadbackTicket ticket = CaptureImage();
  co_await engine::EndOfFrame{};
  while (!ticket->done()) co_await engine::EndOfFrame{};
  engine::Time::SetTimeScale(1.0f);
}

engine::ScreenReadbackTicket CaptureMenu::CaptureImage() {
  const std::string file = capturedImageFileName;
  // The callback may run after the menu is gone. It owns a copy of the file name and reaches the
  // menu through this reference, so the photo is still written and only capturedImage is skipped.
  engine::Ref<CaptureMenu> self(this);
  return engine::ScreenReadback::Request(
      engine::ScreenReadback::CentredSquare(), [self, file](const engine::ScreenReadbackRequest& answer) {
        if (!answer.ok()) {
          Log::Error("photo: no picture taken ({}); {} is not written", answer.error(), file);
          return;
        }
        const engine::Image& image = answer.image();
        auto texture = std::make_shared<engine::Texture>("ui/captured");
        texture->SetMipmaps(false);
        texture->SetPixels(image.width, image.height, image.rgba);
        // The texture is kept before encoding, so capturedImage can hold a picture whose file was
        // never written.
        if (CaptureMenu* menu = self.get()) menu->capturedImage = texture;
        std::string jpeg;
        if (!engine::ImageCodec::EncodeJpeg(image, CamZoom::kCaptureJpegQuality, jpeg)) {
          Log::Error("photo: the picture could not be encoded; {} is not written", file);
          return;
        }
        if (engine::Paths::WriteFileAtomic(file, jpeg)) {
          Log::Info("photo: {}x{} taken as {}", image.width, image.height, file);
          // Counted towards the goals only once the file is on disk.
          GoalTracker::Count(GoalCounter::photos);
        } else
          Log::Error("photo: {} could not be written", file);
      });
}

void CaptureMenu::ExitMenu() {
  if (EditorControl* c = control.get()) c->BackToMainMenu();
}

void CaptureMenu::OnClickGalleryButton() {
  Show(mainMenu, false);
  Show(galleryMenu, true);
  // LoadStartIndex checks against finalIndex and LoadGallery reads photos_, so both are refreshed
  // first. The folder is not listed again until the gallery is reopened.
  finalIndex = FileIndexCount();
  photos_ = PhotoNumbers();
  LoadStartIndex();
  LoadGallery();
}

void CaptureMenu::LoadStartIndex() {
  startIndex = ReadNumber(kGalleryKey);
  if (startIndex > finalIndex) {
    Log::Warning("{} {} is past the last photo; the gallery opens on the first page", kGalleryKey, startIndex);
    startIndex = 0;
  }
}

void CaptureMenu::SaveStartIndex() {
  Prefs::SetInt(kGalleryKey, startIndex);
  Prefs::Save();
}

void CaptureMenu::LoadGallery() {
  // If no photo loads, lastIndex stays equal to startIndex and the next button is judged from
  // there.
  lastIndex = startIndex;
  int k = 0;
  decoder_.Drop(); // the last page's photos still waiting are not wanted
  // Only numbers whose file was in the folder are tried: the page is the next four existing photos, however far
  // apart their numbers are.
  for (auto it = photos_.lower_bound(startIndex); k < amount; ++it) {
    // Fewer than four photos are left, so the remaining thumbnails are emptied. This test must
    // come before *it is used below.
    if (it == photos_.end() || *it > finalIndex) {
      for (int j = k; j < amount; ++j)
        if (PhotoButton* b = photoButtons[static_cast<size_t>(j)].get()) b->Clear();
      break;
    }
    PhotoButton* b = photoButtons[static_cast<size_t>(k)].get();
    // A photo that does not load leaves k unchanged, and the next number tries the same thumbnail.
    // With photos 3, 7, 8, 20 and 21 and startIndex 4, the page shows 7 to 21 and startIndex moves
    // to 7.
    if (b && b->LoadImage(*it, &decoder_)) {
      if (k == 0) startIndex = *it;
      lastIndex = *it;
      ++k;
    }
  }
  Show(prevButton, hasPrevFile(startIndex - 1));
  Show(nextButton, hasNextFile(lastIndex + 1));
  ShowWidget(emptyLabel, k == 0);
}

bool CaptureMenu::HasPhotoOnPage() const {
  for (const auto& b : photoButtons)
    if (b && b->hasImage()) return true;
  return false;
}

bool CaptureMenu::hasPrevFile(int index) const {
  if (index < 0) return false;
  // upper_bound followed by a step back visits the numbers up to and including index, highest
  // first. The disk is asked again because a file may have vanished since the snapshot.
  auto it = photos_.upper_bound(index);
  for (; it != photos_.begin();)
    if (IsFileExist(*--it)) return true;
  return false;
}

bool CaptureMenu::hasNextFile(int index) const {
  if (index > finalIndex) return false;
  for (auto it = photos_.lower_bound(index); it != photos_.end() && *it <= finalIndex; ++it)
    if (IsFileExist(*it)) return true;
  return false;
}

void CaptureMenu::NextPage() {
  // The number need not exist: LoadGallery moves on to the first photo at or after it.
  startIndex = lastIndex + 1;
  LoadGallery();
}

void CaptureMenu::PrevPage() {
  // Back until four existing photos lie before the page (or the first photo is reached).
  int found = 0;
  // With photos 3, 7, 8, 20, 21 and 30 and the page at 30, the walk passes 21, 20 and 8 and stops
  // at 7. With only 1, 2 and 5 and the page at 5, it stops at 1, and the new page shows 5 again.
  auto it = photos_.upper_bound(std::max(startIndex - 1, 0));
  while (found < amount && it != photos_.begin()) {
    --it;
    if (IsFileExist(*it)) {
      ++found;
      startIndex = *it;
    }
  }
  LoadGallery();
}

bool CaptureMenu::isFullImageShown() const {
  return fullImage && fullImage->object().activeSelf() && fullImage->texture();
}

void CaptureMenu::OnClickImageButton(PhotoButton* button) {
  // An empty thumbnail does not respond. Otherwise the button is remembered, since sharing and
  // deleting both act on currentButton.
  if (!button || !button->hasImage()) return;
  currentButton = button;
  if (fullImage) {
    fullImage->SetTexture(button->fullImage);
    fullImage->object().SetActive(true);
  }
  Show(shareButton, true);
  Show(deleteButton, true);
  Show(allPhotoButton, false);
  ShowResult("");
}

void CaptureMenu::OnClickPhotoCloseButton() {
  // One button serves two views: with no photo open it stores the page and leaves the gallery,
  // otherwise it closes just the photo.
  if (!isFullImageShown()) {
    SaveStartIndex();
    Show(galleryMenu, false);
    Show(mainMenu, true);
    return;
  }
  fullImage->SetTexture(nullptr);
  fullImage->object().SetActive(false);
  Show(allPhotoButton, true);
  Show(shareButton, false);
  Show(deleteButton, false);
  ShowResult("");
}

void CaptureMenu::ShowResult(const std::string& text) {
  if (!resultLabel) return;
  resultLabel->SetText(text);
  // Empty text hides the label, which is how the other methods clear an old message.
  resultLabel->object().SetActive(!text.empty());
}

void CaptureMenu::OnClickShareImageButton() {
  PhotoButton* b = currentButton.get();
  if (!b) return;
  LoadShareMenu(b->fullImage);
  // Only hidden: the texture stays set, and OnClickNotShareButton relies on it to bring the photo
  // back.
  if (fullImage) fullImage->object().SetActive(false);
  Show(photoCloseButton, false);
  Show(deleteButton, false);
  Show(shareButton, false);
  ShowResult("");
}

void CaptureMenu::LoadShareMenu(const std::shared_ptr<engine::Texture>& image) {
  const int language = GameState::share().language();
  const char* title = "Share Image";
  const char* yes = "Share";
  const char* no = "No";
  if (language == GameState::kTraditionalChinese) {
    title = "分享圖片";
    yes = "分享";
    no = "否";
  } else if (language == GameState::kSimplifiedChinese) {
    title = "分享图片";
    yes = "分享";
    no = "否";
  }
  if (shareTitle) shareTitle->SetText(title);
  if (shareLabel) shareLabel->SetText(yes);
  if (notShareLabel) notShareLabel->SetText(no);
  if (shareImage) shareImage->SetTexture(image);
  Show(shareMenu, true);
}

void CaptureMenu::OnClickShareButton() { StartRoutine(ShareSequence()); }

engine::Routine CaptureMenu::ShareSequence() {
  Show(shareMenu, false);
  co_await engine::EndOfFrame{};
  // Looked up after the wait, so a thumbnail that has gone by then gives a Failed outcome instead
  // of a stale pointer.
  PhotoButton* b = currentButton.get();
  lastShare = b ? ShareManager::ShareImage(b->filename) : ShareOutcome{ShareOutcome::Kind::Failed, {}, "no photo"};
  co_await engine::EndOfFrame{};
  co_await engine::Seconds{0.2f};
  // Declining and finishing a share return to the photo the same way. The message is set
  // afterwards, over the restored photo; an outcome not listed below shows none.
  OnClickNotShareButton();
  // The desktop has no share sheet: say where the copy went (the browser: under which name it was downloaded), or
  // that there is none.
  if (lastShare.kind == ShareOutcome::Kind::Copied)
    ShowResult(uikit::Localization::Get("Saved to") + "\n" + ShortPath(lastShare.path));
  else if (lastShare.kind == ShareOutcome::Kind::Downloaded)
    ShowResult(uikit::Localization::Get("Downloaded") + "\n" + lastShare.path.filename().string());
  else if (lastShare.kind == ShareOutcome::Kind::Failed)
    ShowResult(uikit::Localization::Get("The photo could not be shared"));
}

void CaptureMenu::OnClickNotShareButton() {
  Show(shareMenu, false);
  if (shareImage) shareImage->SetTexture(nullptr);
  if (fullImage && fullImage->texture()) fullImage->object().SetActive(true);
  Show(photoCloseButton, true);
  Show(deleteButton, true);
  Show(shareButton, true);
}

void CaptureMenu::OnClickDeleteButton() {
  if (deleteTitle) deleteTitle->SetText(uikit::Localization::Get("Delete this photo?"));
  // Unlike sharing, this leaves the full-size photo visible behind the question, so
  // ReturnFromDeleteMenu has only the buttons to restore.
  Show(deleteMenu, true);
  Show(photoCloseButton, false);
  Show(deleteButton, false);
  Show(shareButton, false);
  ShowResult("");
}

void CaptureMenu::OnClickConfirmDeleteButton() {
  if (PhotoButton* b = currentButton.get()) {
    const std::string file = GetFilename(b->index);
    std::error_code ec;
    // A file that is already gone counts as deleted and still leaves the gallery. If removal
    // fails, the number stays in photos_ and the photo remains on its page.
    if (PhotoButton::IsFileExist(file) && !fs::remove(file, ec)) {
      Log::Error("photo {} could not be deleted: {}", file, ec.message());
    } else {
      // Must precede LoadGallery, which would otherwise try the deleted number again. Deleting 7
      // from a page of 3, 7, 8 and 20 gives 3, 8, 20 and, if it exists, 21.
      photos_.erase(b->index);
      // The page closes up over the gap: the photos after it move forward, in order; a page left empty turns
      // back to the one before.
      b->Clear();
      LoadGallery();
      if (!HasPhotoOnPage() && hasPrevFile(startIndex - 1)) PrevPage();
    }
  }
  if (fullImage) {
    fullImage->SetTexture(nullptr);
    fullImage->object().SetActive(false);
  }
  // The view returns to the page, not to the photo, so the share and delete buttons stay hidden.
  Show(deleteMenu, false);
  Show(allPhotoButton, true);
  Show(photoCloseButton, true);
}

void CaptureMenu::ReturnFromDeleteMenu() {
  Show(deleteMenu, false);
  Show(photoCloseButton, true);
  Show(deleteButton, true);
  Show(shareButton, true);
}

} // namespace game
