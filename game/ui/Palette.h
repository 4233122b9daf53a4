#pragma once
// The game's named UI colours: every menu and scene takes its text colours from here, so one colour has one value
// (and a change shows everywhere it is used). Colours are linear RGBA in 0..1, as the UI kit's labels take them.
#include <glm/vec4.hpp>

namespace game::palette {

// Secondary text: hints, explanations, file names, the orbit and body titles of the editor's menus.
inline constexpr glm::vec4 kPale{0.8f, 0.9f, 1.0f, 1.0f};
// Quiet text: the store's subtitle, the arcade's button titles and key letters, its mass title and notes.
inline constexpr glm::vec4 kDim{0.62f, 0.7f, 0.82f, 1.0f};
// Quieter still, on the save slots' darker background: an empty slot's label and the page number.
inline constexpr glm::vec4 kFaint{0.55f, 0.62f, 0.75f, 1.0f};
// GP: balances, prices and the hint to earn them.
inline constexpr glm::vec4 kGold{1.0f, 0.86f, 0.35f, 1.0f};
// A refusal the player must notice: "Not enough GP" in the store.
inline constexpr glm::vec4 kWarning{1.0f, 0.45f, 0.35f, 1.0f};

} // namespace game::palette
