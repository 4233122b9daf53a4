#pragma once
// The pieces every scene of the game is built from: the model's builders (body and system generators, the
// asteroid creator, the object pool and the effect supplier). The UI root and the menu widgets come from
// game/ui/MenuKit.h. Scene builders call these inside their build batch, so every Awake sees the finished scene.
#include "game/ui/MenuKit.h"

namespace game {

// Creates the scene's builders: PlanetCreator, SolarCreator, AsteroidCreator, BufferControl and TemplateControl,
// each publishing its share.
void CreateModelBuilders();

} // namespace game
