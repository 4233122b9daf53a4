#pragma once
// The option panel ("Advance Planet Config") of the planet menu: moves the body in focus one orbit inward or
// outward, or gives a star, gas planet or rock planet a new random look while it keeps its size, mass, moons, rings
// and material zones. Each operation costs the GP price its button shows. While the centre (orbit 0) holds a single
// body, no body of the system is offered a move outward.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace uikit {
class UILabel;
}

namespace game {

class PlanetEditMenu;
class MessageLabel;
class SimpleGPButton;
class PlanetSystem;
class SolarSystem;

class PlanetOptionMenu : public engine::Behaviour {
public:
  // Set by the scene.
  engine::Ref<PlanetEditMenu> menu;
  engine::Ref<MessageLabel> messageLabel;
  engine::Ref<SimpleGPButton> orbitDownButton, orbitUpButton, changeLookButton;
  engine::Ref<uikit::UILabel> orbitLabel; // "Orbit - n" of the body in focus
  // Set by the code.
  engine::Ref<PlanetSystem> myPlanet;
  engine::Ref<SolarSystem> mySolar;
  int maxOrbitIndex = 0;

  // Prices of the three buttons in the editor scene.
  static constexpr int kOrbitDownGP = 200;
  static constexpr int kOrbitUpGP = 200;
  static constexpr int kChangeLookGP = 100;

  PlanetOptionMenu();
  void Show(PlanetSystem* planet);
  // Shows the orbit buttons that may be used now.
  void UpdateMenuState();
  // Whether the body may move inward / outward now (the rules behind the buttons).
  bool CanMoveDown() const;
  bool CanMoveUp() const;
  void OnClickOrbitUp(int requiredGP);
  void OnClickOrbitDown(int requiredGP);
  void OnClickChangePlanetLook(int requiredGP);
  bool SuccessDebitGP(int amount);
  static std::string GetString(const std::string& key);
  static void ChangeToLayer(const std::string& layername, engine::Object* target);

private:
  void MoveToOrbit(int requiredGP, int step);
  int OrbitIndex() const;
};

} // namespace game
