/*
 * Picks the invitation's title by language number and hands it with the game's name to
 * ShareManager; a number without a case of its own gets the English title.
 */
#include "game/services/CommonInvite.h"

#include "game/core/GameState.h"
#include "game/services/ShareManager.h"

namespace game {

CommonInvite::Texts CommonInvite::InviteTexts(int language) {
  const std::string name = " Orbalune ";
  switch (language) {
  case GameState::kTraditionalChinese:
    return {"邀請你一齊玩", name};
  case GameState::kSimplifiedChinese:
    return {"邀请你一齐玩", name};
  default:
    return {"Invite you to play game", name};
  }
}

void CommonInvite::InviteFriend() {
  const Texts t = InviteTexts(GameState::share().language());
  ShareManager::ShareLink(t.title, t.text);
}

} // namespace game
