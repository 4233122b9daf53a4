#pragma once
// One thumbnail of the photo gallery: it reads the photo of a number from the data folder, shows it 300 units wide
// with its number, and opens it full size when clicked. A photo file that cannot be read or decoded still takes its
// place on the page (the player may still open, share or delete it): it shows as a dark square marked damaged, and
// the reason is in the developer log. A missing file is an empty place that paging skips.
#include "engine/core/Behaviour.h"

#include <memory>
#include <string>

namespace engine {
class Texture;
}
namespace uikit {
class UILabel;
}

namespace game {

class CaptureMenu;
class TextureImage;

class PhotoButton : public engine::Behaviour {
public:
  // Set by the scene.
  engine::Ref<CaptureMenu> control;
  engine::Ref<TextureImage> image;
  engine::Ref<uikit::UILabel> indexlabel;

  // Set by the code.
  std::string filename;
  int index = -1;
  std::shared_ptr<engine::Texture> fullImage;
  // The file was there but could not be read as a picture; fullImage is then the damaged-photo square.
  bool isDamaged = false;

  PhotoButton();
  bool hasImage() const { return static_cast<bool>(fullImage); }

  // Reads photo number index and shows it; false (the thumbnail emptied) when there is no such photo file.
  bool LoadImage(int index);
  // The texture of photo number index: its pixels, the damaged-photo square when the file cannot be read as a
  // picture, or nothing when there is no such file. Sets filename.
  std::shared_ptr<engine::Texture> ReadFile(int index);
  // Empties the thumbnail.
  void Clear();
  // Opens the photo full size when there is one.
  void OnClickButton();
  // A regular file exists at filename (a folder of that name is no photo).
  static bool IsFileExist(const std::string& filename);
  // The square shown for a photo file that cannot be read as a picture.
  static std::shared_ptr<engine::Texture> DamagedPicture(const std::string& name);

private:
  void ShowNumber();
};

} // namespace game
