#pragma once
// The save-slot scene's controller ("LoadScene"): the player's 100 slots, four boxes a page over 25 pages, each box
// with a live preview of the system stored in its slot (the real bodies turning, placed at (1000 x box, 0, 0) and
// framed by that box's orthographic preview camera). A slot opens in the editor, an empty one starts a new system in
// the preset store, and in delete mode a slot with a system can be deleted after a confirmation. A slot whose file
// cannot be read shows as empty; its file stays where it is until a new system is saved there, which keeps it
// aside first. The page shown is remembered under "CurrentPage".
//
// Each preview camera draws into a picture of its box's size, and only kPreviewsDrawnPerFrame of the pictures are
// drawn again in a frame, in turn (a box whose system or size just changed is drawn that frame besides): the others
// show what their camera last drew, so a still page looks as if every box were drawn every frame, and a moving one
// turns at a share of the frame rate while the page costs a share of the previews' drawing.
//
// LoadingScene_mac is the same controller with one box a page over 100 pages and its own remembered page
// ("CurrentPage-mac"): the layout of a tall or narrow window. The scene holds both and shows the one that fits the
// window's shape (SlotLayoutSwitch).
//
// Keys: Left/Right (or Page Up/Down) turn the page, 1-4 press a box's button, Delete toggles delete mode, Return
// confirms a deletion, Escape backs out (of the confirmation, of delete mode, then to the editor).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
}
namespace uikit {
class UIRoot;
class UILabel;
class UISprite;
class UILocalize;
} // namespace uikit

namespace game {

class CenterSelectBox;
class SolarSystem;

class LoadingScene : public engine::Behaviour {
public:
  static constexpr int minPage = 0;
  // Preview systems sit this far apart on the x axis, one per box.
  static constexpr float kPreviewSpacing = 1000.0f;
  // Previews drawn again each frame, in turn; the others keep their last picture.
  static constexpr int kPreviewsDrawnPerFrame = 2;
  // A picture's sides are whole multiples of this many pixels (FitPreviewCameras).
  static constexpr int kPictureStep = 64;

  // Set by the scene.
  engine::Ref<uikit::UIRoot> root;
  engine::Ref<engine::Camera> uiCam;
  std::vector<engine::Ref<engine::Camera>> cam;        // one preview camera per box
  std::vector<engine::Ref<CenterSelectBox>> selectBox; // box i has index i
  std::vector<engine::Ref<engine::Object>> pageButton; // 0 previous, 1 next
  engine::Ref<engine::Object> mainMenu;
  engine::Ref<engine::Object> deleteMenu;
  engine::Ref<uikit::UILabel> deleteMenuFileName;
  engine::Ref<uikit::UILabel> deleteMenuTitle; // "Delete ?" in the player's language
  engine::Ref<uikit::UILabel> pageLabel;       // "3 / 25"
  engine::Ref<uikit::UILocalize> optionTitle;  // the delete-mode button's title: "Delete", "Done" in delete mode
  engine::Ref<uikit::UISprite> cover;

  // Set by the code.
  bool isDeleteMode = false;
  int currentIndex = 0;
  std::vector<engine::Ref<SolarSystem>> mySolar;

  LoadingScene();
  ~LoadingScene() override;

  int pageIndex() const { return _pageIndex; }
  // Accepts minPage..maxPage() only.
  void SetPageIndex(int page);
  int maxPage() const { return maxPage_; }
  int slotsPerPage() const { return slotsPerPage_; }
  const std::string& pageKey() const { return pageKey_; }
  // The slot box index shows on the current page.
  int SlotOf(int index) const { return index + pageIndex() * slotsPerPage_; }
  // Turns to the page that holds slot (0..99) and shows it (at once when the scene runs, else when it starts).
  void ShowSlot(int slot);
  // The first slot of the page shown.
  int firstSlot() const { return SlotOf(0); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void LoadSolar();
  void LoadPreviousPage();
  void LoadNextPage();
  void OnNewFile(int index);
  void OnLoadFile(int index);
  void OnDeleteFile(int index);
  void ConfirmDeleteFile();
  void BackFromDeleteMenu();
  void OnClickOptionButton();
  // Back to the editor on the current slot.
  void OnClickBackButton();
  void HiddenCover();

  // The preview camera of box i draws into the lower-left part of its picture that is the box's preview area in
  // screen pixels (from the UI camera), and the box shows that part; the picture is made anew, its sides rounded up
  // to kPictureStep, when the area outgrows it or needs less than half of it. Then the cameras whose turn it is are
  // enabled for this frame and the others are not. Runs in LateUpdate.
  void FitPreviewCameras();
  // The name of box i's picture in the texture library.
  std::string PictureName(int box) const;

protected:
  LoadingScene(int slotsPerPage, int maxPage, std::string pageKey);

private:
  void RegisterHandlers();
  void ShowPageButtons();
  void SetDeleteMode(bool on);
  void HidePageButtons();
  void DestroyPreview(int box);
  void FramePreview(int box);
  void StorePage();
  bool DeleteMenuOpen() const;
  // Enables the cameras of the boxes drawn this frame: the stale ones and the next kPreviewsDrawnPerFrame in turn.
  void SchedulePreviews();
  void MarkStale(int box);
  // Takes the pictures out of the texture library (the scene ends).
  void DropPictures();

  std::vector<bool> stale_; // box i's picture no longer shows its slot: drawn this frame
  int previewTurn_ = 0;     // the first box of the next turn

  int _pageIndex = 0;
  int slotsPerPage_ = 4;
  int maxPage_ = 24;
  std::string pageKey_ = "CurrentPage";
};

class LoadingScene_mac : public LoadingScene {
public:
  LoadingScene_mac() : LoadingScene(1, 99, "CurrentPage-mac") {}
};

} // namespace game
