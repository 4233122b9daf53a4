#pragma once
// On a machine without a sound card SDL falls back to ALSA, whose library prints its own errors to standard error
// ("cannot find card '0'", "Unknown PCM default") while the game quietly plays without sound. This routes them away
// (the game logs at info level that it has no sound). Nothing happens where ALSA is not installed.
namespace app {

void QuietAlsaErrors();

} // namespace app
