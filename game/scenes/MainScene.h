#pragma once
// Builds "MainScene", the editor: the model's builders, the UI root with the controller, the always-visible GP
// counter and slot name, the main, option, language and quit menus, the orbit and planet menus and the camera rig.
namespace game {

void BuildMainScene();

} // namespace game
