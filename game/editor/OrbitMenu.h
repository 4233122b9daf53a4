#pragma once
// The editor's orbit menu: the solar system's orbits drawn as a flat target of concentric coloured rings (the
// centre disc is orbit 0, a grey outer ring the orbit that could be created next). The player touches a ring to
// select its orbit, reads what it holds, and grows the system outward: a new orbit, material of a kind gathered on
// an orbit, gathering stopped and resumed, the gathering completed at once for GP in 0.05 s steps, and the full
// material turned into a forming body. Every price is debited from the GP in memory; the scene saves it.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/core/GameDefine.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace uikit {
class UILabel;
class UISprite;
} // namespace uikit

namespace game {

class EditorControl;
class MenuTouchManager;
class PrepareMaterialMenu;
class OrbitProgressBar;
class SimpleGPButton;
class MessageLabel;
class SolarSystem;

class OrbitMenu : public engine::Behaviour {
public:
  // Set by the scene.
  engine::Prefab circleTemplate;      // one ring: an object with a UISprite
  engine::Prefab circleLabelTemplate; // a ring's number: an object with a UILabel
  engine::Ref<EditorControl> uiControl;
  engine::Ref<engine::Object> center; // parent of the rings; its local position is the target's centre (UI units)
  engine::Ref<MenuTouchManager> touchManager;
  engine::Ref<uikit::UILabel> infoLabel, infoSubLabel;
  engine::Ref<engine::Object> orbitMainMenu; // the operation buttons' panel
  engine::Ref<PrepareMaterialMenu> prepareMenu;
  engine::Ref<OrbitProgressBar> progressBar;
  engine::Ref<SimpleGPButton> createOrbitButton, completeNowButton, formingPlanetButton, prepareMaterialButton,
      resumeAbsorbButton, stopAbsorbButton;
  engine::Ref<MessageLabel> messageLabel;

  // Kept at run time.
  static constexpr int totalMaxOrbit = 10;
  int totalOrbit = 0;
  int maxOrbit = 0;     // rings drawn: min(totalOrbit + 1, 10)
  int deltaWidth = 0;   // diameter step of the rings, UI units
  float deltaSpace = 0; // radius step, deltaWidth / 2
  float maxDistance = 0;
  std::vector<engine::Ref<uikit::UISprite>> orbitList;
  std::vector<glm::vec4> colorList;
  int lastIndex = -1;
  engine::Ref<SolarSystem> mySolar;
  std::shared_ptr<GameDefine::AsteroidData> currentAsteroidOrbit;
  engine::RoutineHandle processLoop;
  engine::RoutineHandle completeLoop; // the running complete-now routine

  OrbitMenu();
  // Each opening waits 0.1 s, then draws the target (DelayStart).
  void OnEnable() override;

  std::string GetString(const std::string& key) const;
  void BackToPreviousMenu();
  // The back key: closes the material panel when it is open, else leaves the menu; nothing while a paid
  // completion is filling the zone.
  void OnBackKey();
  void CreateNewOrbit(int requireGP);
  void PrepareMaterial();
  // The material panel's buttons (kinds 0, 1, 2 of KindRules::materials, bound by their handler names).
  void PrepareRockMaterial(int requireGP) { StartPrepareMaterial(0, requireGP); }
  void PrepareGasMaterial(int requireGP) { StartPrepareMaterial(1, requireGP); }
  void PrepareSunMaterial(int requireGP) { StartPrepareMaterial(2, requireGP); }
  // Closes the material panel and shows the operation buttons again.
  void BackFromPreparePlanetMaterialMenu();
  void StopAbsorb();
  void ResumeAbsorb();
  // Pays for the missing material and fills the zone in 0.05 s steps.
  void CompleteNow(int requireGP);
  // Turns the selected orbit's full zone into a forming body of the zone's kind.
  void FormingPlanet();
  // Takes amount from the GP in memory; with too little, shows "Not enough GP" and takes nothing.
  bool SuccessDebitGP(int amount);

  void DelayStart();
  // Draws the target for the live system (the rings, their numbers, the touch distance).
  void DisplayOrbitDetail();
  // Shows the state of orbit lastIndex.
  void SelectOrbit();
  // -1 all hidden, 0 no zone, 1 zone stopped, 2 zone gathering; other values do nothing.
  void ConfigButtonStatus(int state);
  void StartPrepareMaterial(int type, int requireGP);
  void ClearDisplay();
  // Selects the ring under a touch at uiPoint (UI units from the screen centre), as the touch routine does.
  void TouchAt(const glm::vec3& uiPoint);
  // The ring a touch at distance d from the centre falls on.
  int RingIndexAt(float d) const;

  // The touch routine: one pass every 0.1 s while the menu is open.
  engine::Routine TouchProcessLoop();
  // The complete-now routine for the zone on orbit orbitIndex.
  engine::Routine CompleteNowSequence(int orbitIndex);

  // Rules of the menu; what each kind of material costs and becomes is in KindRules::materials.
  static int CreateOrbitPrice(int numberOfOrbits) { return 30 * numberOfOrbits + 30; }
  // ceiling((targetMass - mass) / 10) in float arithmetic.
  static int CompleteNowPrice(int mass, int targetMass);

private:
  engine::Routine DelayStartSequence();
  int BodiesOn(int orbitIndex) const;
  bool isBusy() const;
};

} // namespace game
