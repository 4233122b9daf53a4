/*
 * Switches a slot's buttons between loading and delete mode and passes clicks to the owning scene
 * with the box's index. hasFile decides which button a mode shows, and the mode itself is stored
 * nowhere: PressActiveButton reads it back from the button that is visible.
 */
#include "game/scenes/CenterSelectBox.h"

#include "game/scenes/LoadingScene.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::Object>& o, bool active) {
  if (engine::Object* obj = o.get()) obj->SetActive(active);
}

bool IsShown(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }

} // namespace

CenterSelectBox::CenterSelectBox() {
  RegisterHandler("OnClickNewButton", [this] { OnClickNewButton(); });
  RegisterHandler("OnClickLoadButton", [this] { OnClickLoadButton(); });
  RegisterHandler("OnClickDeleteButton", [this] { OnClickDeleteButton(); });
}

// The scene in control wins over mac_control. With neither set this is null and clicks do nothing.
LoadingScene* CenterSelectBox::owner() const {
  if (LoadingScene* c = control.get()) return c;
  return mac_control.get();
}

void CenterSelectBox::OnClickNewButton() {
  if (LoadingScene* c = owner()) c->OnNewFile(index);
}

void CenterSelectBox::OnClickLoadButton() {
  if (LoadingScene* c = owner()) c->OnLoadFile(index);
}

void CenterSelectBox::OnClickDeleteButton() {
  if (LoadingScene* c = owner()) c->OnDeleteFile(index);
}

void CenterSelectBox::Config(const std::string& fileName, bool file) {
  if (fileNameLabel) fileNameLabel->SetText(fileName);
  hasFile = file;
  ConfigLoadingMode();
}

void CenterSelectBox::ConfigLoadingMode() {
  SetActive(deleteButton, false);
  SetActive(loadButton, hasFile);
  SetActive(newButton, !hasFile);
  if (emptyLabel) emptyLabel->SetText(hasFile ? std::string() : uikit::Localization::Get("Empty Space"));
}

// An empty slot shows no button at all in this mode.
void CenterSelectBox::ConfigDeleteMode() {
  SetActive(newButton, false);
  SetActive(loadButton, false);
  SetActive(deleteButton, hasFile);
}

// Passing false hides the delete button but does not bring back load or new; ConfigLoadingMode
// does that.
void CenterSelectBox::ShowDeleteButton(bool state) {
  if (state)
    ConfigDeleteMode();
  else
    SetActive(deleteButton, false);
}

// A false state means nothing was deleted: hasFile stays and the box returns to loading mode.
void CenterSelectBox::DeletedFile(bool state) {
  if (state) hasFile = false;
  ConfigLoadingMode();
}

// Delete is tested first, so in delete mode the key cannot load the slot.
void CenterSelectBox::PressActiveButton() {
  if (IsShown(deleteButton))
    OnClickDeleteButton();
  else if (IsShown(loadButton))
    OnClickLoadButton();
  else if (IsShown(newButton))
    OnClickNewButton();
}

} // namespace game
