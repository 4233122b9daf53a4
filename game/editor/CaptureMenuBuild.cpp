// The photo menu's widgets in the editor scene: the capture frame (the square a photo takes) with the close,
// capture and gallery buttons, the white flash, the gallery (four thumbnails over a dark square, previous and next,
// the full-size photo with its close, delete and share buttons, where a shared photo went), and the share and
// delete confirmations. CaptureMenu places them for the screen's shape; the positions here are only a start.
#include "game/editor/CaptureMenu.h"
#include "game/editor/EditorControl.h"
#include "game/editor/EditorMenus.h"
#include "game/editor/PhotoButton.h"
#include "game/ui/MenuKit.h"
#include "game/ui/Palette.h"
#include "game/ui/TextureImage.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

namespace game {
namespace {
using palette::kPale;

// Depth 1 is the lowest set in this file, which keeps the backing behind the photos at 5 and 6 and
// the labels at 8 and 11.
uikit::UISprite* Backing(engine::Object& parent, glm::ivec2 size, const glm::vec4& color) {
  uikit::UISprite* s = AddSprite(parent, "Backing", "panel", size, {0, 0}, color);
  s->SetType(uikit::UISprite::Type::Sliced);
  s->depth = 1;
  return s;
}

// The colour goes to the sprite on the button's own object; a button without one is left as it is.
void Tint(uikit::UIButton* b, const glm::vec4& c) {
  if (auto* sprite = b->object().GetComponent<uikit::UISprite>()) sprite->SetColor(c);
}

// AddButton gets an empty text and the label is written here with SetText, because "<" and ">" are
// plain text, not localisation keys. The font is half the button's height but at most 30: a height
// of 80 gives 30, a height of 50 would give 25.
uikit::UIButton* PlainButton(engine::Object& parent, const std::string& name, const std::string& text, glm::ivec2 size,
                             engine::Object* target, const std::string& method) {
  uikit::UIButton* b = AddButton(parent, name, "", size, {0, 0}, target, method);
  uikit::UILabel* l = AddLabel(b->object(), "Label", "", std::min(30, size.y / 2), {0, 0});
  l->SetText(text);
  l->depth = 11;
  return b;
}

TextureImage* AddImage(engine::Object& parent, const std::string& name, int side, int depth) {
  engine::Object* o = AddGroup(parent, name);
  auto* image = o->AddComponent<TextureImage>();
  image->SetSize(side, side);
  image->depth = depth;
  return image;
}
} // namespace

// Reads uiRoot, root and control from refs, so those must be filled in first, and uiRoot must not
// be null. It does not write refs.captureMenu; the caller gets the menu as the return value.
// Buttons reach the menu through method names given as strings, which the compiler does not check,
// so a handler renamed in CaptureMenu must be renamed here too.
engine::Object* BuildCaptureMenu(MainSceneRefs& refs) {
  uikit::UIPanel* panel = AddPanel(*refs.uiRoot, "CaptureMenu", 6);
  engine::Object& m = panel->object();
  auto* menu = m.AddComponent<CaptureMenu>();
  menu->root = refs.root;
  menu->control = refs.control;
  engine::Object* self = &m;

  // The capture view: the frame shows the square a photo takes.
  engine::Object* main = AddGroup(m, "MainMenu");
  menu->mainMenu = main;
  uikit::UISprite* frame = AddSprite(*main, "Frame", "frame", {800, 800}, {0, 0}, {0.75f, 0.85f, 1.0f, 0.85f});
  frame->SetType(uikit::UISprite::Type::Sliced);
  frame->depth = 2;
  menu->background = frame;
  menu->closeButton = &AddButton(*main, "CloseButton", "Close", {130, 60}, {0, 0}, self, "ExitMenu")->object();
  uikit::UIButton* capture = AddButton(*main, "CaptureButton", "Capture", {170, 96}, {0, 0}, self, "Capture");
  Tint(capture, {0.8f, 0.45f, 0.12f, 0.95f});
  menu->captureButton = &capture->object();
  menu->galleryButton =
      &AddButton(*main, "GalleryButton", "Gallery", {170, 72}, {0, 0}, self, "OnClickGalleryButton")->object();

  // The flash has the frame's 800 square and the highest depth here, 50, so it covers the frame.
  // It hangs on the menu itself, not on the capture group, so hiding that group does not hide the
  // flash.
  uikit::UISprite* flash = AddSprite(m, "WhiteFlash", "white", {800, 800}, {0, 0}, {1, 1, 1, 1});
  flash->depth = 50;
  flash->object().SetActive(false);
  menu->whiteBackground = flash;

  // The gallery.
  engine::Object* gallery = AddGroup(m, "GalleryMenu");
  menu->galleryMenu = gallery;
  menu->galleryBacking = Backing(*gallery, {800, 800}, {0.03f, 0.04f, 0.09f, 0.94f});
  // Thumbnails, paging buttons and the empty label share this group, so one switch hides them
  // together. The full-size photo stands outside it and can be shown while the group is hidden.
  engine::Object* all = AddGroup(*gallery, "AllPhotoButton");
  menu->allPhotoButton = all;
  // Every thumbnail is made at the same spot. Its place in photoButtons is what tells it apart, so
  // the array order has to stay the order of creation.
  for (int k = 0; k < CaptureMenu::amount; ++k) {
    TextureImage* image = AddImage(*all, "Photo" + std::to_string(k), 300, 5);
    engine::Object& o = image->object();
    auto* button = o.AddComponent<uikit::UIButton>();
    // The click goes to the thumbnail's own object, where PhotoButton sits, and not to the menu as
    // with the other buttons. PhotoButton has the menu in its control field.
    button->target = &o;
    button->functionName = "OnClickButton";
    auto* photo = o.AddComponent<PhotoButton>();
    photo->control = menu;
    photo->image = image;
    // Half of the 300 side is 150, so -132 puts the number 18 units above the photo's lower edge;
    // depth 8 keeps it over the image at 5.
    uikit::UILabel* number = AddLabel(o, "IndexLabel", "", 22, {0, -132}, kPale);
    number->depth = 8;
    photo->indexlabel = number;
    menu->photoButtons[static_cast<size_t>(k)] = photo;
  }
  menu->prevButton = &PlainButton(*all, "PrevButton", "<", {80, 80}, self, "PrevPage")->object();
  menu->nextButton = &PlainButton(*all, "NextButton", ">", {80, 80}, self, "NextPage")->object();
  uikit::UILabel* empty = AddLabel(*all, "EmptyLabel", "No photos yet", 30, {0, 0}, kPale);
  empty->object().SetActive(false);
  menu->emptyLabel = empty;

  // At 798 on a backing of 800 the photo leaves a rim of one unit on each side, and depth 6 puts
  // it just over the thumbnails.
  TextureImage* full = AddImage(*gallery, "FullImage", 798, 6);
  full->object().SetActive(false);
  menu->fullImage = full;
  // This button is left active, while Delete and Share below start hidden, so it appears together
  // with the gallery.
  menu->photoCloseButton =
      &AddButton(*gallery, "PhotoCloseButton", "Close", {130, 60}, {0, 0}, self, "OnClickPhotoCloseButton")->object();
  uikit::UIButton* del = AddButton(*gallery, "DeleteButton", "Delete", {170, 72}, {0, 0}, self, "OnClickDeleteButton");
  Tint(del, {0.6f, 0.16f, 0.16f, 0.95f});
  del->object().SetActive(false);
  menu->deleteButton = &del->object();
  uikit::UIButton* shareButton =
      AddButton(*gallery, "ShareButton", "Share", {170, 72}, {0, 0}, self, "OnClickShareImageButton");
  Tint(shareButton, {0.15f, 0.45f, 0.3f, 0.95f});
  shareButton->object().SetActive(false);
  menu->shareButton = &shareButton->object();
  uikit::UILabel* result = AddLabel(*gallery, "ResultLabel", "", 24, {0, 0}, {1.0f, 0.95f, 0.7f, 1.0f});
  // A text about where a photo went can be long; shrinking keeps it inside the label.
  result->SetOverflow(uikit::UILabel::Overflow::ShrinkContent);
  result->depth = 30;
  result->object().SetActive(false);
  menu->resultLabel = result;
  // Hiding the group leaves the children's own active flags alone, so the full photo, Delete,
  // Share and the result stay hidden when the gallery is first shown.
  gallery->SetActive(false);

  // The share confirmation: the photo with "Share" and "No", texts set by language when it opens.
  uikit::UIPanel* sharePanel = AddPanel(m, "ShareMenu", 8);
  engine::Object* shareContent = AddGroup(sharePanel->object(), "Content");
  menu->shareContent = shareContent;
  Backing(*shareContent, {600, 580}, {0.05f, 0.08f, 0.18f, 0.96f});
  menu->shareTitle = AddLabel(*shareContent, "ShareTitle", "", 38, {0, 235});
  menu->shareImage = AddImage(*shareContent, "ShareImage", 300, 5);
  // The 300 photo centred at 35 spans -115 to 185. The buttons, 76 high at -200, end at -162,
  // which leaves 47 units between them and the photo.
  menu->shareImage->object().transform().SetLocalPosition({0.0f, 35.0f, 0.0f});
  // Both answers are made with an empty text and get their own label, handed to the menu to write.
  uikit::UIButton* yes =
      AddButton(*shareContent, "ShareConfirmButton", "", {220, 76}, {-130, -200}, self, "OnClickShareButton");
  Tint(yes, {0.15f, 0.45f, 0.3f, 0.95f});
  menu->shareLabel = AddLabel(yes->object(), "Label", "", 30, {0, 0});
  menu->shareLabel->depth = 11;
  uikit::UIButton* no =
      AddButton(*shareContent, "NotShareButton", "", {220, 76}, {130, -200}, self, "OnClickNotShareButton");
  menu->notShareLabel = AddLabel(no->object(), "Label", "", 30, {0, 0});
  menu->notShareLabel->depth = 11;
  sharePanel->object().SetActive(false);
  menu->shareMenu = &sharePanel->object();

  // The delete confirmation.
  uikit::UIPanel* deletePanel = AddPanel(m, "DeleteMenu", 8);
  engine::Object& d = deletePanel->object();
  Backing(d, {460, 260}, {0.05f, 0.08f, 0.18f, 0.96f});
  menu->deleteTitle = AddLabel(d, "DeleteTitle", "", 40, {0, 60});
  // Centred at -110 and 110 with a width of 180, the two buttons leave 40 units between them and
  // stay inside the 460 backing.
  uikit::UIButton* confirm =
      AddButton(d, "YesButton", "Yes", {180, 70}, {-110, -50}, self, "OnClickConfirmDeleteButton");
  Tint(confirm, {0.6f, 0.16f, 0.16f, 0.95f});
  AddButton(d, "NoButton", "No", {180, 70}, {110, -50}, self, "ReturnFromDeleteMenu");
  d.SetActive(false);
  menu->deleteMenu = &d;

  // Comes last and covers the whole tree. When the menu is activated only the capture view shows,
  // since the flash, the gallery and both confirmations were each switched off on their own.
  m.SetActive(false);
  return &m;
}

} // namespace game
