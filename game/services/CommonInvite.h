#pragma once
// The invitation the player shares with friends from the game-over and option menus: a line in the player's
// language with the game's name, and the store link of the maker's titles.
#include <string>

namespace game {

class CommonInvite {
public:
  struct Texts {
    std::string title;
    std::string text;
  };
  // The invitation texts for a language number (1 traditional Chinese, 2 simplified Chinese, else English); the
  // game's name has one space before and after it.
  static Texts InviteTexts(int language);
  // Shares the invitation in the current language through ShareManager with the default link.
  static void InviteFriend();
};

} // namespace game
