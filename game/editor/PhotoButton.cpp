/*
 * Ties a thumbnail to one decode at a time by ticket. LoadImage empties the thumbnail, finds the
 * file and keeps the ticket in pending_; ShowDecoded later accepts only the result with that
 * ticket and puts up the picture or the damaged square. A click made in between is remembered in
 * openWhenDecoded_ and replayed once there is something to open.
 */
#include "game/editor/PhotoButton.h"

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "game/editor/CaptureMenu.h"
#include "game/ui/TextureImage.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

#include <filesystem>
#include <utility>

namespace game {
namespace {
// Every texture read gets a name of its own: the renderer looks UI pictures up by name.
std::string NextTextureName(int index) {
  // Shared by all thumbnails and never reset, so photo 3 loaded twice gives, say, ui/photo-3-1 and
  // ui/photo-3-2. The count has no lock, so calls must stay on one thread.
  static unsigned long long serial = 0;
  return "ui/photo-" + std::to_string(index) + "-" + std::to_string(++serial);
}
} // namespace

PhotoButton::PhotoButton() {
  RegisterHandler("OnClickButton", [this] { OnClickButton(); });
}

bool PhotoButton::IsFileExist(const std::string& name) {
  // With the error_code overload a failed query gives false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec);
}

std::shared_ptr<engine::Texture> PhotoButton::DamagedPicture(const std::string& name) {
  constexpr int kSide = 16;
  std::vector<uint8_t> px(static_cast<size_t>(kSide * kSide * 4));
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // A dark square crossed by a dim diagonal, so it reads as "nothing to show" rather than as a black photo.
      const bool cross = x == y || x == kSide - 1 - y;
      // Rows of four-byte pixels: x 2, y 1 starts at byte (16 + 2) * 4 = 72.
      uint8_t* p = &px[static_cast<size_t>((y * kSide + x) * 4)];
      p[0] = cross ? 110 : 28;
      p[1] = cross ? 70 : 30;
      p[2] = cross ? 70 : 40;
      p[3] = 255;
    }
  auto texture = std::make_shared<engine::Texture>(name);
  texture->SetFilter(engine::TextureFilter::Point);
  texture->SetMipmaps(false);
  texture->SetPixels(kSide, kSide, std::move(px));
  return texture;
}

bool PhotoButton::ShowDecoded(PhotoDecoder::Result& result) {
  // Refuses a result queued for a photo this thumbnail has since left; the zero test keeps an idle
  // thumbnail from matching ticket 0.
  if (!pending_ || result.ticket != pending_) return false;
  // Must be cleared before the replayed click below, or OnClickButton would take the photo for
  // still loading and set the flag again.
  pending_ = 0;
  if (result.image.empty()) {
    // The file stays as it is: it is the player's, and only the player deletes it.
    engine::Log::Warning("photo {}: {}; shown as damaged", filename,
                         result.error.empty() ? std::string("it is not a picture") : result.error);
    isDamaged = true;
    fullImage = DamagedPicture(NextTextureName(index));
  } else {
    isDamaged = false;
    auto texture = std::make_shared<engine::Texture>(NextTextureName(index));
    texture->SetWrap(engine::TextureWrap::Clamp);
    // The pixels are moved out, so the caller's result holds no usable picture afterwards.
    texture->SetPixels(result.image.width, result.image.height, std::move(result.image.rgba));
    fullImage = texture;
  }
  if (image) image->SetTexture(fullImage);
  ShowNumber();
  if (std::exchange(openWhenDecoded_, false)) OnClickButton();
  return true;
}

void PhotoButton::ShowNumber() {
  if (!indexlabel) return;
  std::string text = std::to_string(index);
  if (isDamaged) text += "  " + uikit::Localization::Get("Damaged");
  indexlabel->SetText(text);
}

bool PhotoButton::LoadImage(int number, PhotoDecoder* decoder) {
  index = number;
  CaptureMenu* menu = CaptureMenu::share().get();
  filename = menu ? menu->GetFilename(number) : CaptureMenu::FilenameOf(number);
  isDamaged = false;
  fullImage.reset();
  // Forgetting the old ticket comes before the early return, so a missing file also leaves nothing
  // waiting.
  pending_ = 0;
  openWhenDecoded_ = false;
  if (image) image->SetTexture(nullptr);
  if (!IsFileExist(filename)) {
    if (indexlabel) indexlabel->SetText("");
    return false;
  }
  ShowNumber();
  if (decoder) {
    pending_ = decoder->Queue(filename);
  } else {
    // Without a decoder any non-zero ticket will do: Decode copies it into the result, and
    // ShowDecoded then finds it equal to pending_.
    pending_ = ~uint64_t{0};
    PhotoDecoder::Result now = PhotoDecoder::Decode(pending_, filename);
    ShowDecoded(now);
  }
  return true;
}

void PhotoButton::Clear() {
  if (image) image->SetTexture(nullptr);
  fullImage.reset();
  pending_ = 0;
  openWhenDecoded_ = false;
  isDamaged = false;
  if (indexlabel) indexlabel->SetText("");
}

void PhotoButton::OnClickButton() {
  // A photo still decoding opens as soon as it is there.
  if (isLoading()) openWhenDecoded_ = true;
  // A loading photo stops here too, as fullImage stays null until its decode is shown; a damaged
  // one passes, its square being an image.
  if (!hasImage()) return;
  if (CaptureMenu* menu = control.get()) menu->OnClickImageButton(this);
}

} // namespace game
