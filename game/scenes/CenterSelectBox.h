#pragma once
// One box of the save-slot scene: the slot's name, its live preview (drawn by the box's preview camera into the
// picture over the box's preview area), and the button the mode calls for: "Load" for a slot with a system, "New" with
// "Empty Space" for an empty one, "Delete" in delete mode (only on a slot with a system). The buttons call the box's
// handlers by name; the box passes them on to its controller with its index.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace uikit {
class UILabel;
class UITexture;
class UIWidget;
} // namespace uikit

namespace game {

class LoadingScene;
class LoadingScene_mac;

class CenterSelectBox : public engine::Behaviour {
public:
  // Set by the scene.
  int index = 0; // the box number on the page
  engine::Ref<LoadingScene> control;
  engine::Ref<LoadingScene_mac> mac_control;
  engine::Ref<uikit::UILabel> fileNameLabel;
  engine::Ref<uikit::UILabel> emptyLabel;
  engine::Ref<engine::Object> newButton;
  engine::Ref<engine::Object> loadButton;
  engine::Ref<engine::Object> deleteButton;
  // The part of the box the slot's preview is shown in.
  engine::Ref<uikit::UIWidget> previewArea;
  // The preview as the box's camera last drew it, over the preview area.
  engine::Ref<uikit::UITexture> picture;

  // Set by the code.
  bool hasFile = false;

  CenterSelectBox();

  void OnClickNewButton();
  void OnClickLoadButton();
  void OnClickDeleteButton();
  // The slot's name and whether it holds a system; then loading mode.
  void Config(const std::string& fileName, bool hasFile);
  void ConfigLoadingMode();
  void ConfigDeleteMode();
  void ShowDeleteButton(bool state);
  void DeletedFile(bool state);
  // What the box's main button does now (the key of the box presses it): load, new, or delete in delete mode.
  void PressActiveButton();

private:
  LoadingScene* owner() const;
};

} // namespace game
