#pragma once
// How every editor menu charges a price: the one SuccessDebitGP the orbit, planet and option menus share. The price
// is taken from the balance in memory through the GP ledger and stored with the editor's next save; with too little
// GP the menu's message shows "Not enough GP" (fading, at the menu's message position) and nothing is taken.
#include <glm/vec3.hpp>

namespace game {

class MessageLabel;

// True when amount (>= 0) was taken. A negative amount is refused (a line in the developer log) and shows nothing.
bool SuccessDebitGP(int amount, MessageLabel* message, const glm::vec3& messageAt);

} // namespace game
