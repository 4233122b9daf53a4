#pragma once
// Every scene of the game, registered by name with the engine so that a scene change by name finds its builder.
// The host calls RegisterScenes once at start and then loads BootSceneName (or the scene given on the command
// line).
namespace game {

void RegisterScenes();
// Hangs the objects that live across scenes on the game state: the device services come up when the game state is
// first made. RegisterScenes does it; tests that make the game state without the scenes call it themselves.
void WirePersistentObjects();
// The scene the game starts in.
const char* BootSceneName();

} // namespace game
