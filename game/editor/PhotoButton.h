#pragma once
// One thumbnail of the photo gallery: it reads the photo of a number from the data folder, shows it 300 units wide
// with its number, and opens it full size when clicked. The photo is decoded off the frame (PhotoDecoder): the
// thumbnail shows its number at once and its picture when the decode is handed back. A photo file that cannot be
// read or decoded, or is larger than the gallery shows, still takes its place on the page (the player may still
// open, share or delete it): it shows as a dark square marked damaged, and the reason is in the developer log. A
// missing file is an empty place that paging skips.
#include "engine/core/Behaviour.h"
#include "game/editor/PhotoDecoder.h"

#include <cstdint>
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
  // The photo's decode is queued or running: its place is taken, its picture not there yet.
  bool isLoading() const { return pending_ != 0; }

  // Takes photo number index for this thumbnail and queues its decode on decoder (decoded at once without one);
  // false (the thumbnail emptied) when there is no such photo file.
  bool LoadImage(int index, PhotoDecoder* decoder = nullptr);
  // Shows a finished decode when it is this thumbnail's (false otherwise): its pixels, or the damaged-photo square.
  bool ShowDecoded(PhotoDecoder::Result& result);
  // Empties the thumbnail.
  void Clear();
  // Opens the photo full size when there is one (a photo still decoding opens when it is there).
  void OnClickButton();
  // A regular file exists at filename (a folder of that name is no photo).
  static bool IsFileExist(const std::string& filename);
  // The square shown for a photo file that cannot be read as a picture.
  static std::shared_ptr<engine::Texture> DamagedPicture(const std::string& name);

private:
  void ShowNumber();
  uint64_t pending_ = 0; // the ticket of the decode this thumbnail waits for
  bool openWhenDecoded_ = false;
};

} // namespace game
