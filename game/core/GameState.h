#pragma once
// The game-wide state: display language, sound and music switches, the player's GP balance and the current save
// slot. One instance lives on an object named "GameState" that survives scene changes; it is made on the first
// access to share() and lives until the application ends (in tests, until their engine ends; the next access then
// makes a new one). The values that matter to the player are stored in the preference store with a "-check"
// companion checksum (DevicePasscode), so a value edited by hand in the preference file reads back as 0.
#include "engine/core/Behaviour.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

class GameState : public engine::Behaviour {
public:
  static constexpr int kEnglish = 0;
  static constexpr int kTraditionalChinese = 1;
  static constexpr int kSimplifiedChinese = 2;

  // The instance, made first when there is none: the object, the install codes, the language (chosen from the
  // system's at the first start), the guarded values; the device services are made along with it.
  static GameState& share();
  static GameState& Setup() { return share(); }
  // Destroys the instance's object (at the end of the frame) and clears share.
  static void Destory();
  // Whether an instance exists, without making one.
  static bool exists();

  // 0 English, 1 traditional Chinese, 2 simplified Chinese.
  int language() const { return language_; }
  // Sum of the UTF-16 code units of the device name (the host name; the machine model when it is unknown). Only
  // the legacy checksum uses it.
  int hashcode = 0;
  // The player's GP balance in memory. Read it freely; change it only through GPLedger (game/core/GPLedger.h), which
  // keeps it in range, stores it when the rules say and tells the counters.
  int GP = 0;
  // The slot chosen for a new solar system while the preset store runs; never stored.
  int storeFileIndex = 0;

  bool IsSoundOn() const { return isSoundOn_; }
  // Sets the switch and stores it at once (as 0 for on, 1 for off, guarded).
  void SetIsSoundOn(bool on);
  bool IsMusicOn() const { return isMusicOn_; }
  void SetIsMusicOn(bool on);
  // The current save slot, 0..99.
  int FileIndex() const { return fileIndex_; }
  // Accepts 0..99 only (anything else is ignored) and stores it at once, guarded.
  void SetFileIndex(int index);

  // Switches the localisation, keeps the language and stores "GameLanguage" at once.
  void SaveGameLanguage(int number);
  // Switches the UI kit's localisation: "Chinese-S" for 2, "Chinese-T" for 1, "English" for anything else.
  static void SelectLanguage(int number);
  // The localisation language name SelectLanguage uses for a language number.
  static const char* LocalisationLanguage(int number);
  // Runs once when the game state is first made, after its set-up: the scenes hang the other objects that live
  // across scenes (the device services) here, so the state itself never depends on them.
  static inline std::function<void()> onCreated;
  // Also called by SelectLanguage, after the UI kit, with the localisation language name (optional listener).
  static inline std::function<void(std::string_view)> onSelectLanguage;

  // Stores GP, guarded, at once.
  void SaveGPValue();
  // Stores number under valueName and its checksum under valueName + "-check"; flushes when isImmediatelyWrite.
  static void SaveValue(std::string_view valueName, int number, bool isImmediatelyWrite);
  // A guarded value: itself when its companion matches the checksum; when it matches the legacy checksum, itself
  // (and the companion is rewritten with the current checksum, without a flush); 0 otherwise.
  int LoadValue(std::string_view valueName);
  // Deletes every key of the preference store and flushes it.
  static void DeleteSavedPreference();

  // The checksum of an older release, accepted when reading guarded values: with k = units(key), h = hashcode and
  // v = value, (v*v mod h) + (v mod 97) + k*v*h + ((h + k) mod 89) + (40503 mod (v + k)), all 32-bit wrap-around
  // with the modulus rules of DevicePasscode::Mod.
  static int LegacyChecksum(int value, std::string_view key, int hashcode);

  // The language number for a locale name such as "zh_TW.UTF-8": 1 for traditional Chinese (Hant, TW, HK, MO),
  // 2 for simplified Chinese (Hans, CN, SG, MY), 0 for anything else, Chinese without a region included.
  static int LanguageFromLocale(std::string_view locale);
  // The system language as a language number, from the first of LC_ALL, LC_MESSAGES and LANG that is set.
  static int SystemLanguage();
  // The device name the hash code is made from.
  static std::string DeviceName();

private:
  void LoadLanguage();
  void CreateHashcodeSeed();
  void InitialLoadValue();

  int language_ = kEnglish;
  bool isSoundOn_ = true;
  bool isMusicOn_ = true;
  int fileIndex_ = 0;
};

} // namespace game
