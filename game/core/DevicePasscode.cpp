/*
 * Boils a stored 64-character seed and the application identifier down to one integer each, then
 * mixes both into a checksum of a number and its key. CalculateChecksum first calls CreateSeed,
 * which fills the per-run Codes through GetUniqueString and ApplicationIdentifier and returns at
 * once on later calls; Checksum itself depends on its arguments alone. SeedNewInstalls matters
 * only if it runs before a missing seed is made. Forget empties the codes, so the next checksum
 * rebuilds them from the store.
 */
#include "game/core/DevicePasscode.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"

#include <cstdint>
#include <random>

namespace game {
namespace {
// The run's install codes: computed once per run from the per-install seed and the application identifier.
struct Codes {
  // A flag of its own, because 0 is also a sum the codes could reach.
  bool isInitialized = false;
  int appcode = 0;
  int usercode = 0;
  std::string unique;
  // Forget leaves this field alone, so it still governs a seed made after ResetPasscode.
  std::optional<uint32_t> newInstallSeed;
};
Codes& Run() { return engine::Runtime::Current().State<Codes>(); }
} // namespace
namespace {
// Plain ASCII, so a generated seed has as many UTF-16 units as bytes and passes the length test in
// GetUniqueString.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr const char* kFixedKey = "DevicePasscode";
constexpr const char* kApplicationIdFallback = "com.orbalune.game";

// Decodes UTF-8 into code points; an invalid or cut sequence yields U+FFFD for its first byte.
template <typename F> void ForEachCodePoint(std::string_view s, F&& f) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    std::uint32_t cp = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1;
      cp = b0 & 0x1Fu;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2;
      cp = b0 & 0x0Fu;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3;
      cp = b0 & 0x07u;
    } else {
      f(0xFFFDu);
      ++i;
      continue;
    }
    // The last byte wanted is at i + extra, so a sequence cut off by the end of the text fails
    // here before anything is read past it.
    bool ok = i + static_cast<size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not valid UTF-8.
    static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0 with one extra byte, below the minimum 0x80, and is
    // refused.
    if (ok && (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      // Only the lead byte is consumed: a text ending in E2 82 gives two U+FFFD, one for each
      // byte.
      f(0xFFFDu);
      ++i;
      continue;
    }
    f(cp);
    i += static_cast<size_t>(extra) + 1;
  }
}
} // namespace

// Goes through unsigned because signed overflow is undefined in C++; INT_MAX + 1 becomes INT_MIN.
int DevicePasscode::Add(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

int DevicePasscode::Mul(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

int DevicePasscode::Mod(int x, int m) {
  if (m == 0) return x;
  if (m == -1) return 0;
  return x % m;
}

int DevicePasscode::Utf16Sum(std::string_view utf8) {
  int sum = 0;
  ForEachCodePoint(utf8, [&](std::uint32_t cp) {
    if (cp >= 0x10000) {
      // U+1F600 gives v = 0xF600, hence the units 0xD83D and 0xDE00.
      const std::uint32_t v = cp - 0x10000;
      sum = Add(sum, static_cast<int>(0xD800 + (v >> 10)));
      sum = Add(sum, static_cast<int>(0xDC00 + (v & 0x3FF)));
    } else {
      sum = Add(sum, static_cast<int>(cp));
    }
  });
  return sum;
}

int DevicePasscode::Utf16Length(std::string_view utf8) {
  int n = 0;
  ForEachCodePoint(utf8, [&](std::uint32_t cp) { n += cp >= 0x10000 ? 2 : 1; });
  return n;
}

std::string DevicePasscode::ApplicationIdentifier() {
  return engine::Settings::GetDefaultString("applicationId", kApplicationIdFallback);
}

std::string DevicePasscode::GenerateString() {
  std::random_device entropy;
  // This distribution includes its upper bound, hence the - 1: indices run from 0 to 61.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(kAlphabet.size()) - 1);
  std::string s;
  s.reserve(kSeedLength);
  for (int i = 0; i < kSeedLength; ++i) s.push_back(kAlphabet[static_cast<size_t>(pick(entropy))]);
  return s;
}

std::string DevicePasscode::GenerateString(uint32_t seed) {
  engine::RandomGenerator generator(seed);
  std::string s;
  s.reserve(kSeedLength);
  for (int i = 0; i < kSeedLength; ++i)
    s.push_back(kAlphabet[static_cast<size_t>(generator.Range(0, static_cast<int>(kAlphabet.size())))]);
  return s;
}

std::string DevicePasscode::GetUniqueString() {
  if (!Run().unique.empty()) return Run().unique;
  std::string stored = engine::Prefs::GetString(savedString);
  // Counted in UTF-16 units, not bytes. A stored text of another length is replaced and
  // overwritten below.
  if (Utf16Length(stored) == kSeedLength) {
    Run().unique = std::move(stored);
    return Run().unique;
  }
  Run().unique = Run().newInstallSeed ? GenerateString(*Run().newInstallSeed) : GenerateString();
  engine::Prefs::SetString(savedString, Run().unique);
  engine::Prefs::Save();
  return Run().unique;
}

void DevicePasscode::CreateSeed() {
  if (Run().isInitialized) return;
  Run().usercode = Utf16Sum(GetUniqueString());
  Run().appcode = Utf16Sum(ApplicationIdentifier());
  Run().isInitialized = true;
}

void DevicePasscode::ResetPasscode() {
  // The key has to go as well: after Forget alone, GetUniqueString would read the old seed back.
  engine::Prefs::DeleteKey(savedString);
  engine::Prefs::Save();
  Forget();
}

void DevicePasscode::KeepSeedStored() {
  if (Run().unique.empty() || engine::Prefs::HasKey(savedString)) return;
  engine::Prefs::SetString(savedString, Run().unique);
}

// With number 10, key "A" (65), app 7 and user 4, s is 75 and the terms are 3, 3, 2 and 1, giving
// 9.
int DevicePasscode::Checksum(int number, std::string_view key, int app, int user) {
  const int s = Add(Utf16Sum(key), number);
  int result = Mod(number, app);
  result = Add(result, Mod(s, user));
  result = Add(result, Mod(Add(s, user), app));
  result = Add(result, Mod(Add(number, app), user));
  return result;
}

int DevicePasscode::CalculateChecksum(int number, std::string_view key) {
  // Without this the codes could still be 0, and Mod would hand its first argument back unchanged.
  CreateSeed();
  return Checksum(number, key, Run().appcode, Run().usercode);
}

int DevicePasscode::CalculateChecksum(int number) { return CalculateChecksum(number, kFixedKey); }

void DevicePasscode::SeedNewInstalls(std::optional<uint32_t> runSeed) { Run().newInstallSeed = runSeed; }

void DevicePasscode::Forget() {
  Run().isInitialized = false;
  Run().appcode = 0;
  Run().usercode = 0;
  Run().unique.clear();
}

} // namespace game
