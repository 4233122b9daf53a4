#pragma once
// The game's application icon, painted at any size: a glowing star and a ringed gas planet on a rounded tile of
// deep space. Painted from the same noise kit as the bodies' surfaces, so the installed icons are the game's own
// art and every size is drawn for that size (no scaled-down copies of a large picture).
#include "engine/platform/ImageCodec.h"

namespace game {

// The icon at size x size pixels (RGBA8, bottom row first, transparent outside the tile). Sizes below 8 or above
// 1024 are refused with an empty image.
engine::Image PaintAppIcon(int size);

} // namespace game
