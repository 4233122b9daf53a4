/*
 * Turns cached promotion pictures into textures and drives the panel, the icon row and the single
 * button that present other games. A widget keeps asking PromotePictures::Texture for a picture:
 * the first request that finds the file on disk queues a decode, Poll turns the result into a
 * texture, and later requests get its name. The row reaches the panel through a shared reference
 * and gives it a callback for the way back. The picture map has no lock, as the decoding thread
 * does not touch it. The builders at the end create the objects and connect clicks to handlers by
 * name.
 */
#include "game/services/PromoteMenus.h"

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Texture.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/HttpClient.h"
#include "game/services/Promotion.h"
#include "game/ui/MenuKit.h"
#include "uikit/Localization.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UISprite.h"
#include "uikit/UITexture.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace game {
namespace fs = std::filesystem;

namespace {

// One thread decodes the pictures in turn; the main thread only hands over finished ones (no join, no decode).
// The browser build has no threads: there each Take decodes the oldest waiting picture itself, one a frame.
class Decoder {
public:
  struct Result {
    std::string name;
    engine::Image image;
    std::string why; // when it did not decode
  };
#ifdef __EMSCRIPTEN__
  void Queue(std::string name, fs::path file) { jobs_.emplace_back(std::move(name), std::move(file)); }
  std::vector<Result> Take() {
    if (jobs_.empty()) return {};
    auto [name, file] = std::move(jobs_.front());
    jobs_.pop_front();
    std::vector<Result> done;
    // No cancel flag is passed: the decode runs inside this call, on the only thread.
    done.push_back(Decode(std::move(name), file, nullptr));
    return done;
  }
  // Forgets every queued picture (what Drain's decoding would give is dropped too).
  void Drain() { jobs_.clear(); }

private:
#else
  ~Decoder() {
    {
      // Setting the flag under the mutex keeps the worker from missing the wake-up between testing
      // its condition and going to sleep.
      std::lock_guard lock(mutex_);
      stopping_ = true; // a decode running stops at its next row: the exit does not wait for it
    }
    wake_.notify_all();
    // Not joinable when no picture was ever queued, since the first Queue starts the thread.
    if (thread_.joinable()) thread_.join();
  }
  void Queue(std::string name, fs::path file) {
    std::lock_guard lock(mutex_);
    jobs_.emplace_back(std::move(name), std::move(file));
    // A thread started here waits for the mutex until this call returns, so it finds the new job
    // already in the queue.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_all();
  }
  std::vector<Result> Take() {
    std::lock_guard lock(mutex_);
    // Swaps the list for an empty one: each result is handed out once, and the lock is held only
    // for the swap.
    return std::exchange(done_, {});
  }
  // Waits until every queued picture is decoded (tests and the end of a scene).
  void Drain() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the picture being decoded has already left jobs_, so busy_
    // must be false as well.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    done_.clear();
  }

private:
  void Run() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Tested before the queue is read, so pictures still waiting at exit are dropped undecoded.
      if (stopping_) return;
      // The pair is moved into locals first, because pop_front destroys the element.
      auto [name, file] = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
      // Unlocked while decoding, so Queue and Take on the main thread do not wait for a picture.
      lock.unlock();
      Result result = Decode(std::move(name), file, &stopping_);
      lock.lock();
      // busy_ and done_ change under one lock: when Drain sees the worker idle, the last result is
      // already in the list it clears.
      busy_ = false;
      done_.push_back(std::move(result));
      idle_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<Result> done_;
  // Atomic because Decode reads it through the cancel pointer without holding the mutex.
  std::atomic<bool> stopping_{false};
  bool busy_ = false;
  std::thread thread_;
#endif
  // One picture from the cache: its image, or an empty one with why when it does not read, check or decode; a decode
  // under way stops when cancel turns true (the game quitting).
  static Result Decode(std::string name, const fs::path& file, const std::atomic<bool>* cancel) {
    Result result{std::move(name), {}, {}};
    std::string bytes;
    engine::DecodeLimits limits = PictureLimits();
    limits.cancel = cancel;
    // The steps stop at the first failure: a read capped in size, the JPEG check, then the decode.
    // The image is reset on failure because Poll recognises a failed picture by its empty image,
    // not by the text in why.
    if (!engine::Paths::ReadFile(file, bytes, Download::kMaxPictureBytes, &result.why) ||
        !AcceptJpeg(bytes, result.why) ||
        !engine::ImageCodec::Decode(bytes, result.image, result.why, "the picture", limits))
      result.image = {};
    return result;
  }
  std::deque<std::pair<std::string, fs::path>> jobs_;
};

// One decoder for all widgets, made on first use, so their pictures share a single queue.
Decoder& TheDecoder() {
  static Decoder decoder;
  return decoder;
}

// The state of each picture: asked for (decoding), or decoded into the named texture.
std::map<std::string, std::string, std::less<>>& Pictures() {
  // The transparent comparator lets Texture search with a string_view without building a string.
  // An empty value marks a picture that has no texture yet.
  static std::map<std::string, std::string, std::less<>> pictures;
  return pictures;
}

// The panel's captions by language, as the maker wrote them.
struct Captions {
  const char* download;
  const char* notDownload;
  const char* ok;
};
// Indexed by LanguageIndex: 0 English, 1 traditional Chinese, 2 simplified Chinese. kLoading
// follows the same order, and the game titles are read with the same index.
constexpr Captions kCaptions[3] = {
    {"Download", "No Thanks", "Ok"}, {"下載", "不用了", "知道了"}, {"下载", "不用了", "知道了"}};
constexpr const char* kLoading[3] = {"Loading...", "載入中…", "加载中…"};

engine::Object* UiChild(engine::Object& parent, const std::string& name) {
  engine::Object* o = engine::CreateObject(name, &parent.transform());
  o->SetLayer(engine::Layers::kUI);
  return o;
}

} // namespace

// Never waits: an empty answer means there is no texture for now, and callers simply ask again on
// a later frame.
std::string PromotePictures::Texture(std::string_view fileName) {
  auto& pictures = Pictures();
  auto it = pictures.find(fileName);
  // An entry that is still empty is returned too, which keeps a picture from being queued again on
  // every frame of its decoding.
  if (it != pictures.end()) return it->second;
  const fs::path file = Download::Filepath(fileName);
  std::error_code ec;
  // Nothing is recorded for a file that is not on disk, so requests made during its download keep
  // looking until it appears.
  if (file.empty() || !fs::is_regular_file(file, ec)) return {};
  pictures.emplace(std::string(fileName), std::string());
  TheDecoder().Queue(std::string(fileName), file);
  return {};
}

// The panel and the icon row both call this every frame. Whichever comes first takes the results,
// and the other finds them through the shared map.
void PromotePictures::Poll() {
  for (Decoder::Result& r : TheDecoder().Take()) {
    if (r.image.empty()) {
      // A picture in the cache that does not decode is thrown away (the cache is ours) and not fetched again in this
      // run: it would only be refused again.
      const fs::path file = Download::Filepath(r.name);
      engine::Log::Warning("promotion: the cached picture {} does not decode ({}); it is removed", file.string(),
                           r.why);
      std::error_code ec;
      fs::remove(file, ec);
      // The picture's empty map entry also stays, so Texture does not queue the file again before
      // Clear.
      Download::Refuse(r.name);
      continue;
    }
    // The prefix is part of the texture's name: a file a.jpg becomes promote/a.jpg, and that full
    // name is what Texture returns for a.jpg.
    auto texture = std::make_shared<engine::Texture>("promote/" + r.name);
    texture->SetPixels(r.image.width, r.image.height, std::move(r.image.rgba));
    texture->SetFilter(engine::TextureFilter::Bilinear);
    texture->SetWrap(engine::TextureWrap::Clamp);
    // Added to the library before the map gives out the name, so a widget never receives a name
    // that was not added.
    engine::TextureLibrary::Shared().Add(texture);
    Pictures()[r.name] = texture->name();
  }
}

void PromotePictures::Clear() {
  // Drained before the map is emptied; otherwise a decode still under way could finish later and
  // put an entry back.
  TheDecoder().Drain();
  Pictures().clear();
  Download::ForgetRefusals();
}

// ---- The panel ----

PromoteIconMenu::PromoteIconMenu() {
  // These names must match the functionName strings given to the buttons in BuildPromoteMenu, as
  // clicks are delivered by name.
  RegisterHandler("OnClickDownload", [this] { OnClickDownload(); });
  RegisterHandler("OnClickNotDownload", [this] { OnClickNotDownload(); });
}

namespace {
struct IconMenuInstance {
  engine::Ref<PromoteIconMenu> menu;
};
} // namespace

engine::Ref<PromoteIconMenu>& PromoteIconMenu::Instance() {
  return engine::Runtime::Current().State<IconMenuInstance>().menu;
}

void PromoteIconMenu::Awake() {
  Instance() = this;
  // Only the body is hidden. The root stays active, so this component can go on polling while the
  // panel is closed.
  if (menuBody) menuBody->SetActive(false);
}

void PromoteIconMenu::OnDestroy() {
  // Another panel may have registered since; only the one still registered clears the reference.
  if (Instance().get() == this) Instance().reset();
}

bool PromoteIconMenu::IsShowed() {
  PromoteIconMenu* menu = Instance().get();
  // Asks for the state in the hierarchy, so a panel under an inactive parent counts as not shown.
  return menu && menu->menuBody && menu->menuBody->activeInHierarchy();
}

int PromoteIconMenu::LanguageIndex() {
  const std::string& language = uikit::Localization::language();
  if (language == "Chinese-S") return 2;
  if (language == "Chinese-T") return 1;
  // Every language other than the two Chinese ones uses the English texts.
  return 0;
}

// The caller sets language beforehand, as OnClickPromoteIcon does; the captions and the title are
// chosen from that field, not from the current setting.
void PromoteIconMenu::ShowMenu(const std::string& key) {
  selectedGame = key;
  if (square) square->SetSprite("white");
  UpdateMessage();
  if (menuBody) menuBody->SetActive(true);
  const auto* description = PromoteLink::gameTitle().Find(key);
  // Both a title and a link are required. A key with a title but no link counts as unknown and
  // gets only the Ok button.
  const bool known = description && PromoteLink::gameLink().Contains(key);
  // An unknown title shows an empty panel that can only be closed.
  if (title) title->SetText(known ? (*description)[static_cast<size_t>(language)] : std::string());
  if (downloadButton) downloadButton->SetActive(known);
  if (notDownloadButton) notDownloadButton->SetActive(known);
  if (okButton) okButton->SetActive(!known);
  // Removes the previous game's picture, which would otherwise stay visible until the new one is
  // decoded.
  if (promoteImage) promoteImage->SetTexture({});
  waitingForPicture_ = known;
  // Tried at once, so a picture that is already decoded shows without waiting for the next Update.
  ShowPicture();
}

void PromoteIconMenu::UpdateMessage() {
  // The index is not checked here: language must be 0 to 2, the range LanguageIndex returns.
  const Captions& c = kCaptions[language];
  if (downloadTitle) downloadTitle->SetText(c.download);
  if (notDownloadTitle) notDownloadTitle->SetText(c.notDownload);
  if (okTitle) okTitle->SetText(c.ok);
  if (loadingLabel) {
    loadingLabel->SetText(kLoading[language]);
    // Hidden by default; ShowPicture turns it on when the texture is missing. ShowMenu must
    // therefore call this method before ShowPicture.
    loadingLabel->object().SetActive(false);
  }
}

void PromoteIconMenu::ShowPicture() {
  // Update calls this on every frame the panel shows; once the picture is set, or when none is
  // expected, the work ends here.
  if (!waitingForPicture_) return;
  const std::string texture = PromotePictures::Texture(PromoteLink::GetFullLargeImage(selectedGame));
  if (texture.empty()) {
    if (loadingLabel) loadingLabel->object().SetActive(true);
    return;
  }
  if (promoteImage) promoteImage->SetTexture(texture);
  if (loadingLabel) loadingLabel->object().SetActive(false);
  waitingForPicture_ = false;
}

void PromoteIconMenu::Update() {
  // Polled even while the panel is hidden, so pictures can become textures before it opens.
  PromotePictures::Poll();
  if (IsShowed()) ShowPicture();
}

void PromoteIconMenu::LateUpdate() {
  // After every Update: the scene's own Escape handling has seen the panel open and left the key alone.
  if (IsShowed() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnClickNotDownload();
}

void PromoteIconMenu::CloseMenu() {
  if (menuBody) menuBody->SetActive(false);
  if (promoteImage) promoteImage->SetTexture({});
  waitingForPicture_ = false;
}

// Leaves the panel open; closing goes through OnClickNotDownload.
void PromoteIconMenu::OnClickDownload() { PromoteLink::OpenGameLinkUsingName(selectedGame); }

void PromoteIconMenu::OnClickNotDownload() {
  // With a callback set, closing is left to it: the one from PromoteIcon calls CloseMenu and
  // brings the row back.
  if (backToPrevious) {
    backToPrevious();
  } else {
    CloseMenu();
  }
}

// ---- The icon row ----

PromoteIcon::PromoteIcon() {
  // Handlers exist for indexes 0 to 7, so a row supports clicks on up to eight icons.
  for (int i = 0; i < 8; ++i)
    RegisterHandler("OnClickIcon" + std::to_string(i), [this, i] {
      // The key is looked up at click time because LoadIcons replaces keys_, and the index is
      // checked because there can be fewer keys than icons.
      if (static_cast<size_t>(i) < keys_.size()) OnClickPromoteIcon(keys_[static_cast<size_t>(i)]);
    });
}

void PromoteIcon::Awake() {
  // Hidden until LoadIcons knows which games to show.
  for (uikit::UIButton* icon : icons) icon->object().SetActive(false);
}

void PromoteIcon::Start() { StartRoutine(WaitForMenu()); }

// Resumes once a frame until a panel has registered itself in Awake, so the row may be created
// before the panel.
engine::Routine PromoteIcon::WaitForMenu() {
  while (!PromoteIconMenu::Instance()) co_await engine::NextFrame{};
  promoteMenu = PromoteIconMenu::Instance().get();
  Download::Initial();
  // Set only after Download::Initial, because OnEnable and Update use this flag to leave the icons
  // alone until then.
  isInitialized = true;
  LoadIcons();
}

// The first set comes from WaitForMenu; every later enabling draws the games again.
void PromoteIcon::OnEnable() {
  if (isInitialized) LoadIcons();
}

void PromoteIcon::LoadIcons() {
  if (PromoteIconMenu* menu = promoteMenu.get()) menu->backToPrevious = [this] { BackFromPromoteMenu(); };
  keys_ = PromoteLink::DrawIcons(static_cast<int>(icons.size()));
  std::vector<std::string> missing;
  for (const std::string& key : keys_) {
    const std::string file = PromoteLink::GetFullLargeImage(key);
    if (!file.empty() && !Download::IsFileExist(file)) missing.push_back(file);
  }
  // All missing files are requested in one call, and ShowIcons runs without waiting for them:
  // those icons carry the game's name until Update finds the picture.
  if (!missing.empty()) Download::GetFiles(missing);
  ShowIcons();
}

void PromoteIcon::ShowIcons() {
  const int language = PromoteIconMenu::LanguageIndex();
  for (size_t i = 0; i < icons.size(); ++i) {
    const bool used = i < keys_.size();
    // Icons beyond the number of keys are hidden: with five icons and three keys, icons 3 and 4
    // disappear.
    icons[i]->object().SetActive(used);
    if (!used) continue;
    // This lookup also queues the decode when the file is in the cache but has not been asked for
    // yet.
    const std::string texture = PromotePictures::Texture(PromoteLink::GetFullLargeImage(keys_[i]));
    if (i < iconImages.size()) iconImages[i]->SetTexture(texture);
    if (i < iconNames.size()) {
      const auto* description = PromoteLink::gameTitle().Find(keys_[i]);
      iconNames[i]->SetText(description ? (*description)[static_cast<size_t>(language)] : keys_[i]);
      // The name stands in for a missing picture and goes away once there is a texture.
      iconNames[i]->object().SetActive(texture.empty());
    }
  }
}

void PromoteIcon::Update() {
  if (!isInitialized) return;
  PromotePictures::Poll();
  // Pictures arrive while the icons show: put each on its icon as soon as it is decoded.
  for (size_t i = 0; i < keys_.size() && i < iconImages.size(); ++i)
    if (iconImages[i]->textureName().empty() &&
        !PromotePictures::Texture(PromoteLink::GetFullLargeImage(keys_[i])).empty()) {
      // One call refreshes all icons, so the search can stop at the first picture that has become
      // ready.
      ShowIcons();
      break;
    }
}

void PromoteIcon::OnClickPromoteIcon(const std::string& key) {
  PromoteIconMenu* menu = promoteMenu.get();
  if (!menu) return;
  if (callActionBeforeLoadMenu) callActionBeforeLoadMenu();
  // Must precede ShowMenu, which reads this field for its texts.
  menu->language = PromoteIconMenu::LanguageIndex();
  // Set again although LoadIcons did so: another row may have replaced the callback since, and
  // declining must lead back to the row that was clicked.
  menu->backToPrevious = [this] { BackFromPromoteMenu(); };
  menu->object().SetActive(true);
  menu->ShowMenu(key);
  object().SetActive(false);
  if (engine::Object* p = parent.get()) p->SetActive(false);
}

void PromoteIcon::BackFromPromoteMenu() {
  if (callActionAfterBackFromMenu) callActionAfterBackFromMenu();
  if (PromoteIconMenu* menu = promoteMenu.get()) menu->CloseMenu();
  if (engine::Object* p = parent.get()) p->SetActive(true);
  // Enabling the row runs OnEnable, so the player comes back to a newly drawn set of games.
  object().SetActive(true);
}

// ---- The single button ----

OtherGamesButton::OtherGamesButton() {
  RegisterHandler("OnClickButton", [this] { OnClickButton(); });
}

void OtherGamesButton::Awake() {
  // In each row, element 0 is the game's key and element 1 is what OpenOtherGameLink receives.
  gameLink = PromoteLink::otherGames();
  if (label) label->object().SetActive(true);
  // Without any rows the whole object goes, caption included; UpdateButton hides just the button.
  if (gameLink.empty()) object().SetActive(false);
}

void OtherGamesButton::OnEnable() { UpdateButton(); }

void OtherGamesButton::OnDisable() {
  if (engine::Object* b = button.get()) b->SetActive(false);
}

void OtherGamesButton::UpdateButton() {
  // Only rows of another title can be drawn: with none, the button stays hidden (drawing would never end).
  const bool any =
      std::any_of(gameLink.begin(), gameLink.end(), [&](const auto& row) { return row[0] != currentGameName; });
  engine::Object* b = button.get();
  if (!any) {
    if (b) b->SetActive(false);
    return;
  }
  // Draws again until the row is another title, which the check above guarantees to exist. With
  // rows A, B, C and B as the current game, index 1 is rejected, while 0 or 2 ends the loop.
  do {
    index = engine::Random::Range(0, static_cast<int>(gameLink.size()));
  } while (gameLink[static_cast<size_t>(index)][0] == currentGameName);
  const std::string& key = gameLink[static_cast<size_t>(index)][0];
  if (buttonName) {
    const auto* description = PromoteLink::gameTitle().Find(key);
    // A game without a title entry shows its key.
    buttonName->SetText(description ? (*description)[static_cast<size_t>(PromoteIconMenu::LanguageIndex())] : key);
  }
  if (b) b->SetActive(true);
}

void OtherGamesButton::OnClickButton() {
  // Covers a click with no row chosen, when index may not point into the list.
  if (gameLink.empty() || index < 0 || static_cast<size_t>(index) >= gameLink.size()) return;
  DeviceCallManager::share().OpenOtherGameLink(gameLink[static_cast<size_t>(index)][1]);
}

// ---- Builders ----

PromoteIconMenu* BuildPromoteMenu(engine::Object& uiRoot, int depth) {
  uikit::UIPanel* panel = AddPanel(uiRoot, "PromoteMenu", depth);
  engine::Object& root = panel->object();
  auto* menu = root.AddComponent<PromoteIconMenu>();
  engine::Object* body = UiChild(root, "MenuBody");
  // A dim cover over the whole screen: nothing behind the panel can be pressed while it shows.
  uikit::UISprite* cover = AddSprite(*body, "Square", "white", {6000, 6000}, {0, 0}, {0.0f, 0.0f, 0.02f, 0.7f});
  cover->depth = 0;
  // It catches the clicks, and a click beside the panel declines, as "No Thanks" does.
  auto* outside = cover->object().AddComponent<uikit::UIButton>();
  // The target must be the object that carries PromoteIconMenu, since its handlers receive the
  // click.
  outside->target = &root;
  outside->functionName = "OnClickNotDownload";
  uikit::UISprite* backing = AddSprite(*body, "Backing", "panel", {620, 720}, {0, 0}, {0.05f, 0.08f, 0.18f, 0.97f});
  backing->SetType(uikit::UISprite::Type::Sliced);
  backing->depth = 1;
  engine::Object* image = UiChild(*body, "Image");
  image->transform().SetLocalPosition({0.0f, 80.0f, 0.0f});
  auto* picture = image->AddComponent<uikit::UITexture>();
  picture->SetSize(480, 480);
  picture->depth = 5;
  menu->promoteImage = picture;
  // Placed at the picture's centre, so the text appears where the picture will be.
  menu->loadingLabel = AddLabel(*body, "Loading", "", 28, {0, 80});
  uikit::UILabel* title = AddLabel(*body, "Title", "", 28, {0, -205});
  title->SetOverflow(uikit::UILabel::Overflow::ShrinkContent);
  title->SetSize(560, 70);
  menu->title = title;
  engine::Object* self = &root;
  // The two buttons are 240 wide and centred at -135 and 135, so they cover -255 to -15 and 15 to
  // 255 with a gap of 30.
  uikit::UIButton* download = AddButton(*body, "DownloadButton", "", {240, 64}, {-135, -300}, self, "OnClickDownload");
  menu->downloadTitle = AddLabel(download->object(), "Label", "", 28, {0, 0});
  uikit::UIButton* no = AddButton(*body, "NotDownloadButton", "", {240, 64}, {135, -300}, self, "OnClickNotDownload");
  menu->notDownloadTitle = AddLabel(no->object(), "Label", "", 28, {0, 0});
  // Sits in the middle and overlaps the other two, which works because ShowMenu shows either that
  // pair or this button. It shares the declining handler, as there is nothing to download.
  uikit::UIButton* ok = AddButton(*body, "OkButton", "", {240, 64}, {0, -300}, self, "OnClickNotDownload");
  menu->okTitle = AddLabel(ok->object(), "Label", "", 28, {0, 0});
  menu->square = cover;
  menu->downloadButton = &download->object();
  menu->notDownloadButton = &no->object();
  menu->okButton = &ok->object();
  menu->menuBody = body;
  return menu;
}

PromoteIcon* BuildPromoteIcons(engine::Object& parent, int count, glm::vec2 position, engine::Object* hostParent) {
  engine::Object* group = AddGroup(parent, "PromoteIcons", position);
  auto* row = group->AddComponent<PromoteIcon>();
  row->parent = hostParent;
  constexpr int kSize = 96, kGap = 16;
  // Centres the row on the group. The step is 96 + 16 = 112, so three icons start at -112 and sit
  // at -112, 0 and 112; a single icon sits at 0.
  const float first = -0.5f * static_cast<float>((count - 1) * (kSize + kGap));
  for (int i = 0; i < count; ++i) {
    const glm::vec2 at{first + static_cast<float>(i * (kSize + kGap)), 0.0f};
    uikit::UIButton* icon =
        AddButton(*group, "Icon" + std::to_string(i), "", {kSize, kSize}, at, group, "OnClickIcon" + std::to_string(i));
    engine::Object* face = UiChild(icon->object(), "Picture");
    auto* picture = face->AddComponent<uikit::UITexture>();
    picture->SetSize(kSize - 10, kSize - 10);
    picture->depth = 12;
    uikit::UILabel* name = AddLabel(icon->object(), "Name", "", 16, {0, 0});
    name->SetOverflow(uikit::UILabel::Overflow::ShrinkContent);
    name->SetSize(kSize - 12, kSize - 12);
    // The three lists grow together: index i is the same icon in each, and also selects keys_[i]
    // and the handler OnClickIcon plus i.
    row->icons.push_back(icon);
    row->iconImages.push_back(picture);
    row->iconNames.push_back(name);
  }
  return row;
}

OtherGamesButton* BuildOtherGamesButton(engine::Object& parent, glm::vec2 position) {
  engine::Object* group = AddGroup(parent, "OtherGamesButton", position);
  auto* other = group->AddComponent<OtherGamesButton>();
  other->label = AddLabel(*group, "Label", "More Games", 22, {0, 46});
  uikit::UIButton* button = AddButton(*group, "Button", "", {300, 60}, {0, 0}, group, "OnClickButton");
  other->buttonName = AddLabel(button->object(), "Name", "", 24, {0, 0});
  other->buttonName->SetOverflow(uikit::UILabel::Overflow::ShrinkContent);
  other->buttonName->SetSize(280, 50);
  // The child button is stored here, not the group: hiding the group would disable the component
  // that has to show the button again.
  other->button = &button->object();
  return other;
}

} // namespace game
