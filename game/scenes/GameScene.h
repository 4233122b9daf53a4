#pragma once
// Builds "GameScene", the arcade: the model's and the arcade's builders, the star field behind a camera looking
// straight down that follows the player's system, the player's flight object (rigid body, flame, thrust sound and
// the radar zone the pointers hang on), the controller with its music, the touch input, and the display: earned GP
// and mass, speed and direction, the message line, life labels, the life and option buttons, the pull and push
// charge buttons, the option, quit and game-over menus and the cover that fades out when the level starts.
namespace game {

void BuildGameScene();

} // namespace game
