#pragma once
// The editor's photo menu: square photos of the solar system, kept as numbered JPEG files in the data folder
// ("orbaluneImage-000012.jpg" is photo 12), shown four to a page in a gallery, opened full size, deleted, or shared.
// Views: capture (the frame and its buttons) -> gallery page (four thumbnails, previous and next) -> full-size photo
// (close, delete, share) -> share or delete confirmation. The close button (and Escape) goes from a confirmation
// back to the photo, from the photo back to the page and from the page back to the capture view, storing the page
// ("PhotoGalleryIndex"); from the capture view Escape leaves the menu. While it is open the player can pan the
// camera.
//
// A page opens at once: its photos are decoded off the frame and appear on their thumbnails as they are done.
//
// A capture stops the system (time scale 0), hides the menu's own buttons, reads the centred square of the next
// frame drawn (the screen's height on a wide screen: 2400x1080 reads 1080x1080 from x = 660), writes it atomically,
// flashes white for 0.1 s and shows the buttons again. The photo counter ("CaptureImageCount") only grows and is
// stored before the picture is taken; deleting a photo never frees its number. A counter that is missing, negative
// or not a number, or that is behind the photos in the folder (the preferences were lost), counts on past the
// highest photo there, so no photo is ever written over.
#include "engine/core/Behaviour.h"
#include "engine/platform/ScreenReadback.h"
#include "game/editor/PhotoDecoder.h"
#include "game/services/ShareManager.h"

#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Texture;
}
namespace uikit {
class UIRoot;
class UILabel;
class UISprite;
} // namespace uikit

namespace game {

class EditorControl;
class PhotoButton;
class TextureImage;

class CaptureMenu : public engine::Behaviour {
public:
  static constexpr const char* kCountKey = "CaptureImageCount";
  static constexpr const char* kGalleryKey = "PhotoGalleryIndex";
  static constexpr int amount = 4; // photos per page

  // The run's instance, set when it is created.
  static engine::Ref<CaptureMenu>& share();

  // Set by the scene.
  engine::Ref<uikit::UIRoot> root;
  engine::Ref<uikit::UISprite> background, whiteBackground; // the capture frame and the white flash
  engine::Ref<engine::Object> closeButton, captureButton, galleryButton;
  engine::Ref<EditorControl> control;
  engine::Ref<engine::Object> mainMenu, shareMenu, galleryMenu, deleteMenu;
  engine::Ref<TextureImage> shareImage;
  engine::Ref<uikit::UILabel> shareTitle, shareLabel, notShareLabel, deleteTitle;
  engine::Ref<engine::Object> shareButton, deleteButton, photoCloseButton, allPhotoButton, prevButton, nextButton;
  std::array<engine::Ref<PhotoButton>, amount> photoButtons;
  engine::Ref<TextureImage> fullImage;
  engine::Ref<uikit::UISprite> galleryBacking;
  engine::Ref<uikit::UILabel> emptyLabel;   // "No photos yet" on an empty page
  engine::Ref<uikit::UILabel> resultLabel;  // where a shared photo went
  engine::Ref<engine::Object> shareContent; // the share panel's content, kept inside the frame

  // Set by the code.
  int pictureSize = 0; // side of the capture frame in UI units
  std::string capturedImageFileName;
  std::shared_ptr<engine::Texture> capturedImage;
  int startIndex = 0, lastIndex = 0; // first and last photo number shown on the page
  int finalIndex = 0;                // "CaptureImageCount" when the gallery was opened
  engine::Ref<PhotoButton> currentButton;
  bool isCapturing = false;
  // What the last share did (the desktop copies the photo and says where).
  ShareOutcome lastShare;

  CaptureMenu();

  // The file of photo number index in the data folder.
  static std::string FilenameOf(int index);
  std::string GetFilename(int index) const { return FilenameOf(index); }
  bool IsFileExist(int index) const;
  // The number of the next photo (see above); stored and flushed by the setter.
  static int FileIndexCount();
  static void SetFileIndexCount(int count);
  // The photo numbers in the data folder, from their file names.
  static std::set<int> PhotoNumbers();
  // The number of a file name the gallery gives its photos ("orbaluneImage-000012.jpg" is 12), else -1.
  static int NumberOfName(std::string_view name);

  // Buttons.
  void Capture();
  void ExitMenu();
  void OnClickGalleryButton();
  void NextPage();
  void PrevPage();
  void OnClickPhotoCloseButton();
  void OnClickImageButton(PhotoButton* button);
  void OnClickShareImageButton();
  void OnClickShareButton();
  void OnClickNotShareButton();
  void OnClickDeleteButton();
  void OnClickConfirmDeleteButton();
  void ReturnFromDeleteMenu();

  void LoadGallery();
  void LoadStartIndex();
  void SaveStartIndex();
  // Whether a thumbnail of the page shows a photo.
  bool HasPhotoOnPage() const;
  bool hasPrevFile(int index) const;
  bool hasNextFile(int index) const;
  void LoadShareMenu(const std::shared_ptr<engine::Texture>& image);
  // Asks for the centred square of the next frame drawn; when it arrives it becomes capturedImage and is written as
  // JPEG to capturedImageFileName (atomically). A failed capture or write is logged and writes nothing.
  engine::ScreenReadbackTicket CaptureImage();
  // Places the frame, the buttons and the thumbnails for the screen's shape (called when the shape changes).
  void Layout();
  // Whether the full-size photo is shown.
  bool isFullImageShown() const;

  engine::Routine CaptureSequence();
  engine::Routine CaptureSeqence();
  engine::Routine ShareSequence();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  // Escape steps back one view; the layout follows the window's shape; decoded photos go onto their thumbnails.
  void Update() override;
  // The gallery's decoder (its worker ends with the menu).
  PhotoDecoder& decoder() { return decoder_; }
  void OnBackKey();

private:
  void RegisterHandlers();
  void ShowCaptureView();
  void ShowResult(const std::string& text);
  std::set<int> photos_; // photo numbers in the folder, read when the gallery opens
  PhotoDecoder decoder_;
  glm::vec2 laidOutFor_{0.0f};
};

} // namespace game
