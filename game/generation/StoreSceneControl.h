#pragma once
// The preset store ("StoreScene"): where a new save slot gets its first solar system. The player browses twelve
// preset systems, from the free starter to large multi-star systems, each freshly built with random looks and a GP
// price, and picks one: the free starter is saved at once, any other asks for confirmation first (or warns "Not
// enough GP"). The chosen system is written into the slot the save-slot scene chose (storeFileIndex of the game
// state), that slot becomes the current one and the editor opens on it. Exit goes back to the slots, writing nothing.
// A purchase is one step: the slot is written, then the price is taken and the balance stored at once; a slot that
// cannot be written (a full or read-only disk) buys nothing, costs nothing, and keeps the player in the store with
// "Could not save".
//
// Keys: Left and Right browse, Return or Space confirms (and accepts in the confirm panel), Escape cancels the
// confirm panel or leaves the store.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEvent.h"
#include "game/generation/StorePresets.h"

#include <string>

namespace engine {
class Camera;
}
namespace uikit {
class UILabel;
}

namespace game {

class GameState;
class PlanetSystem;
class SolarSystem;
class StoreMessage;

class StoreSceneControl : public engine::Behaviour {
public:
  static constexpr int kPresetCount = static_cast<int>(StorePresets::kPresets.size());
  // The warning's texts (localisation keys).
  static constexpr const char* kNotEnoughText = "Not enough GP";
  static constexpr const char* kSaveFailedText = "Could not save";

  // Set by the scene.
  engine::Ref<engine::Camera> cam; // orthographic, looking at the world origin
  engine::Ref<engine::Object> mainMenu;
  engine::Ref<engine::Object> confirmMenu;
  engine::Ref<uikit::UILabel> filenameLabel;
  engine::Ref<uikit::UILabel> requiredGPLabel;
  engine::Ref<uikit::UILabel> confirmRequiredGPLabel;
  engine::Ref<StoreMessage> message;
  engine::Ref<uikit::UILabel> indexLabel; // "3 / 12" (optional)
  engine::Ref<uikit::UILabel> gpLabel;    // the player's balance (optional), following the GP ledger

  // Set by the code.
  engine::Ref<SolarSystem> mySolar;
  int loadingIndex = 0;
  int maxLoadingIndex = kPresetCount - 1;
  int requiredGP = 0;
  engine::Ref<GameState> state;

  StoreSceneControl();
  void Awake() override;
  void Start() override;
  void Update() override;
  // Keeps the shown system framed when the window changes shape.
  void LateUpdate() override;

  // Throws the shown system away and builds the preset of loadingIndex (index 0 for anything outside 1..11); the
  // camera frames it.
  void LoadingSolar();
  // The camera's orthographic size: the system's radius / 1.1, divided by the aspect on a screen taller than wide.
  void FrameSolar();
  void ConfigRequiredGP(int gp);
  void OnClickNextButton();
  void OnClickPrevButton();
  void OnClickConfirmButton();
  // Buys the shown system: the price is taken and stored only once the slot is written.
  void ConfirmSelect();
  void CancelSelect();
  // Writes the shown system into the store's slot, makes it the current slot and opens the editor; when it cannot
  // be written (false, logged) nothing is kept, the main menu shows again with "Could not save", and no scene loads.
  bool SaveSolar();
  // Back to the save slots; nothing is written.
  void Exit();

  // Builds the preset of row index of StorePresets (the starter for anything outside 1..11) at the world origin,
  // sets its price and returns the system (nullptr only without a system builder in the scene, logged).
  SolarSystem* BuildPreset(int index);

  // The label text of a price: empty for 0, else "N GP" with the localised "GP".
  static std::string PriceText(int gp);
  bool isConfirming() const;

private:
  SolarSystem* StartPreset(int orbits);
  // A star of size `size` with a random colour row on orbit; each moon chance gives it, half of the time, one moon
  // of size [0.2, 0.6].
  PlanetSystem* AddStar(SolarSystem& s, int orbit, float size, int moonChances);
  // count stars on orbit: each its own record four times in five, else two records alternating. True for the
  // alternating form.
  bool AddRingOfStars(SolarSystem& s, int orbit, int count);

  Subscription balance_;
};

} // namespace game
