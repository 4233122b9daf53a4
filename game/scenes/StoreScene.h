#pragma once
// Builds "StoreScene", the preset store: the model's builders, the camera that frames the preset shown, the
// browsing panel (previous, next, select, back, the slot's name, the price and the player's GP), the confirm panel
// and the "Not enough GP" warning.
namespace game {

void BuildStoreScene();

} // namespace game
