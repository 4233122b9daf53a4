#pragma once
// A body still gathering material: a spinning core surrounded by up to five layers of small rock pieces. The more
// mass the body holds, the more pieces its layers show and the larger it becomes. Each layer is one object with one
// mesh: new pieces are merged into the layer's mesh, so a layer stays a single drawn object whatever the mass.
// Four forms by the record's targetPlanet: 0 the undecided starting body of a new system, 1 forming a rock planet,
// 2 a gas planet, 3 a star. Callers raise the body's mass first and then call AddDisplayMass.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameDefine.h"

#include <array>
#include <glm/vec3.hpp>
#include <memory>

namespace engine {
class MeshFilter;
}

namespace game {

class PlanetSystem;

class FormingPlanetControl : public engine::Behaviour {
public:
  static constexpr int kLayers = 5;

  engine::Ref<engine::Object> referencePiece;           // hidden; one rock piece, moved to each new piece's place
  engine::Ref<PlanetSystem> planet;                     // the body's PlanetSystem
  engine::Ref<engine::Object> image;                    // parent of core and layers; carries the body's tilt
  engine::Ref<engine::Object> core;                     // spins
  std::array<engine::Ref<engine::Object>, kLayers> sub; // the layers, each with a MeshFilter

  std::array<float, kLayers> planeRadius{0.5f, 0.7f, 0.9f, 1.3f, 1.55f};
  std::array<int, kLayers> subNumber{50, 80, 100, 180, 200}; // pieces of a full layer
  std::array<float, kLayers + 1> levelSize{0.3f, 0.5f, 0.7f, 1.0f, 1.45f, 1.65f};
  std::array<int, kLayers> levelMass{500, 1300, 2300, 5000, 10000}; // undecided form: mass limit of each layer
  std::array<int, kLayers> levelMassStep{10, 10, 10, 15, 25};       // undecided form: mass per piece
  int initialMass = 0;   // targeted forms: the mass they start at (500, 1250, 5000)
  int otherMassStep = 0; // targeted forms: mass per outer-layer piece (30, 50, 150)
  int currentNumber = 0; // targeted forms: pieces already in the outer layer
  std::shared_ptr<GameDefine::FormingPlanetDetail> detail;

  // Stores the record, configures the body's PlanetSystem with it and builds the look from nothing.
  void Config(const std::shared_ptr<GameDefine::FormingPlanetDetail>& detail);
  // Builds the look of the record's form from the body's current mass.
  void CreatePlanet();
  void CreateFormingStandard();
  void CreateFormingRock();
  void CreateFormingGas();
  void CreateFormingSun();
  // Adds pieces for mass the body has just gained (its mass already includes newMass); nothing for newMass <= 0.
  void AddDisplayMass(int newMass);
  // Merges number new pieces into layer index's mesh (nothing for number <= 0).
  void CreateSubImage(int index, int number);
  // Body size = levelSize[level]; resizes the collision sphere and an attached "GravityField(Clone)".
  void ConfigPlanetSize(int level);
  // ConfigPlanetSize only when the size actually changes.
  void ReConfigPlanetSize(int level);
  // A random place in the cube [-radius, radius]^3 (x, y, z drawn in that order).
  static glm::vec3 RamdomPosition(float radius);
  // A random place on a flat ring of the given radius (0.83..1.17 of it, slightly above or below the plane).
  static glm::vec3 RamdomPlanPosition(float radius);

  // Pieces merged into layer index so far (the layer's mesh holds that many copies of the reference piece).
  int PieceCount(int index) const;

  void Update() override;

private:
  int BodyMass() const;
  // The rock (1), gas (2) and star (3) forms: pre-filled layers, an empty outer layer, then the pieces of the
  // mass above the form's starting mass.
  void CreateFormingTargeted(int targetPlanet);
  void ClearLayer(int index);
  std::array<int, kLayers> pieces_{};
};

} // namespace game
