/*
 * Makes the single game state on first use and moves its settings between memory and the
 * preference store. Creation publishes the instance, then sets up the language, the hash code and
 * the guarded values in that order, and runs onCreated last. Guarded integers pass through
 * SaveValue and LoadValue, which pair each number with a checksum stored under a second key; the
 * language is stored without one. A guarded value that fails its check reads as 0, so 0 is the
 * default that each stored setting is built around.
 */
#include "game/core/GameState.h"

#include "engine/core/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/core/DevicePasscode.h"
#include "uikit/Localization.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace game {
namespace {
using engine::Prefs;
using P = DevicePasscode;

constexpr const char* kInitialized = "GameInitialized";
constexpr const char* kLanguage = "GameLanguage";
// This name and the three after it are fed into the checksum as well as naming the stored value,
// so renaming one loses what players have stored under it.
constexpr const char* kSoundOn = "SoundOn";
constexpr const char* kMusicOn = "MusicOn";
constexpr const char* kGP = "NumberOfGP";
constexpr const char* kFileIndex = "FileIndex";
constexpr int kSlotCount = 100;

// The constants of the older release's checksum.
constexpr int kLegacyModulus1 = 97;
constexpr int kLegacyModulus2 = 89;
constexpr int kLegacyOffset = 40503;

// The run's game state object.
struct Instance {
  engine::Ref<GameState> state;
};
// Held by the current engine runtime rather than in a static, so a new runtime starts without an
// instance.
engine::Ref<GameState>& TheInstance() { return engine::Runtime::Current().State<Instance>().state; }

std::string CheckKey(std::string_view valueName) { return std::string(valueName) + "-check"; }

std::string Upper(std::string_view s) {
  std::string out(s);
  // The unsigned char cast matters: toupper is undefined for negative char values, which bytes
  // above 127 can be.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string ReadFirstLine(const char* path) {
  std::string text;
  engine::Paths::ReadFile(path, text, 4096);
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}
} // namespace

GameState& GameState::share() {
  if (GameState* s = TheInstance().get()) return *s;
  engine::Object* object = engine::CreateObject("GameState");
  engine::DontDestroyOnLoad(object);
  GameState* state = object->AddComponent<GameState>();
  // Published before the set-up so that anything it touches finds this instance.
  TheInstance() = state;
  DevicePasscode::CreateSeed();
  state->LoadLanguage();
  // Must come before InitialLoadValue, because LoadValue compares against a legacy checksum that
  // depends on hashcode.
  state->CreateHashcodeSeed();
  state->InitialLoadValue();
  if (onCreated) onCreated();
  return *state;
}

void GameState::Destory() {
  // The reference is cleared at once, so share() called later in the same frame makes a new
  // instance.
  if (GameState* s = TheInstance().get()) engine::Destroy(&s->object());
  TheInstance().reset();
}

bool GameState::exists() { return static_cast<bool>(TheInstance()); }

void GameState::SetIsSoundOn(bool on) {
  isSoundOn_ = on;
  // Stored inverted so that a missing or rejected value, which reads as 0, leaves the sound on.
  SaveValue(kSoundOn, on ? 0 : 1, true);
}

void GameState::SetIsMusicOn(bool on) {
  isMusicOn_ = on;
  SaveValue(kMusicOn, on ? 0 : 1, true);
}

void GameState::SetFileIndex(int index) {
  if (index < 0 || index >= kSlotCount) return;
  fileIndex_ = index;
  SaveValue(kFileIndex, index, true);
}

void GameState::SaveGameLanguage(int number) {
  SelectLanguage(number);
  language_ = number;
  Prefs::SetInt(kLanguage, number);
  Prefs::Save();
}

const char* GameState::LocalisationLanguage(int number) {
  switch (number) {
  case kSimplifiedChinese:
    return "Chinese-S";
  case kTraditionalChinese:
    return "Chinese-T";
  default:
    return "English";
  }
}

void GameState::SelectLanguage(int number) {
  uikit::Localization::SetLanguage(LocalisationLanguage(number));
  if (onSelectLanguage) onSelectLanguage(LocalisationLanguage(number));
}

void GameState::SaveGPValue() { SaveValue(kGP, GP, true); }

void GameState::SaveValue(std::string_view valueName, int number, bool isImmediatelyWrite) {
  DevicePasscode::KeepSeedStored();
  Prefs::SetInt(valueName, number);
  Prefs::SetInt(CheckKey(valueName), DevicePasscode::CalculateChecksum(number, valueName));
  // The checksum may have made the seed just now; it belongs in the store with the values it guards.
  DevicePasscode::KeepSeedStored();
  if (isImmediatelyWrite) Prefs::Save();
}

int GameState::LoadValue(std::string_view valueName) {
  // A key that was never stored gives 0 here, and 0 is returned whether or not the checksum
  // matches.
  const int v = Prefs::GetInt(valueName, 0);
  const int c = Prefs::GetInt(CheckKey(valueName), 0);
  const int current = DevicePasscode::CalculateChecksum(v, valueName);
  if (c == current) return v;
  if (c == LegacyChecksum(v, valueName, hashcode)) {
    Prefs::SetInt(CheckKey(valueName), current);
    return v;
  }
  return 0;
}

void GameState::DeleteSavedPreference() {
  Prefs::DeleteAll();
  Prefs::Save();
}

// For example, value 5 with a key sum of 10 and h 100 gives 25 + 5 + 5000 + 21 + 3 = 5054.
int GameState::LegacyChecksum(int value, std::string_view key, int h) {
  const int k = P::Utf16Sum(key);
  int r = P::Mod(P::Mul(value, value), h);
  r = P::Add(r, P::Mod(value, kLegacyModulus1));
  r = P::Add(r, P::Mul(P::Mul(k, value), h));
  r = P::Add(r, P::Mod(P::Add(h, k), kLegacyModulus2));
  r = P::Add(r, P::Mod(kLegacyOffset, P::Add(value, k)));
  return r;
}

int GameState::LanguageFromLocale(std::string_view locale) {
  // "zh_TW.UTF-8@euro" -> "zh_TW"; the parts are the language, then a script or a region, separated by _ or -.
  locale = locale.substr(0, locale.find_first_of(".@"));
  const size_t first = locale.find_first_of("_-");
  if (Upper(locale.substr(0, first)) != "ZH") return kEnglish;
  std::string_view rest = first == std::string_view::npos ? std::string_view() : locale.substr(first + 1);
  // The first recognised part decides, so a script wins over the region after it: "zh-Hans-HK" is
  // simplified although HK alone means traditional.
  while (!rest.empty()) {
    const size_t sep = rest.find_first_of("_-");
    const std::string part = Upper(rest.substr(0, sep));
    if (part == "HANT" || part == "TW" || part == "HK" || part == "MO") return kTraditionalChinese;
    if (part == "HANS" || part == "CN" || part == "SG" || part == "MY") return kSimplifiedChinese;
    rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 1);
  }
  return kEnglish;
}

int GameState::SystemLanguage() {
  // An empty variable counts as unset. The first non-empty one settles the matter even when it
  // isn't Chinese: LC_ALL "en_US" with LANG "zh_TW" gives English.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(variable); v && *v) return LanguageFromLocale(v);
  return kEnglish;
}

std::string GameState::DeviceName() {
  char name[256] = {};
  // The last byte is kept out of the call and stays zero, so a truncated name is still terminated.
  if (::gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') return name;
  return "<unknown>";
}

void GameState::LoadLanguage() {
  if (Prefs::GetInt(kInitialized, 0) != 0) {
    int number = Prefs::GetInt(kLanguage, kEnglish);
    if (number < kEnglish || number > kSimplifiedChinese) number = kEnglish;
    language_ = number;
    SelectLanguage(number);
    return;
  }
  SaveGameLanguage(SystemLanguage());
  // Written with the next flush of the store.
  Prefs::SetInt(kInitialized, 1);
}

void GameState::CreateHashcodeSeed() {
  std::string name = DeviceName();
  if (name == "<unknown>") {
    name = ReadFirstLine("/sys/class/dmi/id/product_name");
    if (name.empty()) name = "PC";
  }
  // Adds to the field, so this must run once per instance; the fallback "PC" contributes 80 + 67 =
  // 147.
  hashcode = P::Add(hashcode, P::Utf16Sum(name));
}

void GameState::InitialLoadValue() {
  // The setters write back what was just read, which also renews the companion checksums.
  SetIsSoundOn(LoadValue(kSoundOn) == 0);
  SetIsMusicOn(LoadValue(kMusicOn) == 0);
  GP = LoadValue(kGP);
  SetFileIndex(LoadValue(kFileIndex));
}

} // namespace game
