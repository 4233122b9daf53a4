#pragma once
// Builds "LoadScene", the save slots: the model's builders (the previews are real systems), a background camera, a
// preview camera per box, and two layouts under one UI root, four boxes a page ("FourSlots", LoadingScene) and one
// box a page ("OneSlot", LoadingScene_mac), of which SlotLayoutSwitch shows the one that fits the window.
namespace game {

void BuildLoadScene();

} // namespace game
