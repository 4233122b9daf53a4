#pragma once
// The pieces every scene of the game is built from: the model's builders (body and system generators, the
// asteroid creator, the object pool and the effect supplier). The UI root and the menu widgets come from
// game/ui/MenuKit.h. Scene builders call these inside their build batch, so every Awake sees the finished scene.
#include "game/ui/MenuKit.h"

namespace engine {
class Object;
}

namespace game {

class GalaxyBackground;

// Creates the scene's builders: PlanetCreator, SolarCreator, AsteroidCreator, BufferControl and TemplateControl,
// each publishing its share.
void CreateModelBuilders();

// The arcade's own builders, on top of CreateModelBuilders: the recipe singleton "RandomSolar" (RandomSolar::share()).
void CreateArcadeBuilders();

// The arcade's star field behind the systems: a "Galaxy" object holding the orthographic background camera
// "GalaxyCam" (orthographic size 10, depth -10, clears to deep space, draws only the GalaxyBackground::kLayerName
// layer) and the stars' parent "StarArea" 10 units in front of it, with the GalaxyBackground following followTarget
// (may be null: the field stays put). Every other camera must leave the galaxy layer out and draw after it without
// clearing the colour (clear flags Depth).
GalaxyBackground* CreateGalaxyBackground(engine::Object* followTarget);

} // namespace game
