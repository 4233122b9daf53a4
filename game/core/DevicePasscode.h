#pragma once
// The per-install and per-application codes behind the checksums of the guarded preference values (GP, current
// slot, sound, music). A value edited by hand in the preference file no longer matches its "-check" companion and
// reads as 0. The per-install seed is 64 random characters kept under "AppSavedDeviceSeed"; the codes are the sums
// of the UTF-16 code units of the seed and of the application identifier, computed once per process and never
// stored or shown. All arithmetic is 32-bit signed with wrap-around.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class DevicePasscode {
public:
  // The preference key of the per-install seed.
  static constexpr const char* savedString = "AppSavedDeviceSeed";
  // Length of the seed and of other per-install identifiers.
  static constexpr int kSeedLength = 64;

  // Computes the two codes once per process (the seed is read or made first).
  static void CreateSeed();
  static void Setup() { CreateSeed(); }
  // The per-install seed: the one in memory, else the stored one when it has exactly 64 characters, else a new one
  // (stored and flushed at once; see SeedNewInstalls).
  static std::string GetUniqueString();
  // 64 characters, each drawn uniformly from 0-9, A-Z, a-z. Drawn from the system's entropy, not from the game's
  // seedable generator: the seed tells installs apart.
  static std::string GenerateString();
  // The same drawn from a generator of its own seeded with seed (the game's generator is not touched).
  static std::string GenerateString(uint32_t seed);
  // A seeded run (--seed) makes the per-install seed from its own seed when the store has none, so the run and the
  // files it writes repeat byte for byte; nullopt (the default) draws new seeds from the system's entropy. A seed
  // already stored is always kept.
  static void SeedNewInstalls(std::optional<uint32_t> runSeed);
  // Deletes the stored seed and flushes; the codes in memory are forgotten too, so the next checksum uses a new
  // seed (and every value guarded by the old one reads as 0).
  static void ResetPasscode();
  // Writes the seed in use back to the store when the store has lost it (after every key was deleted), so that
  // values guarded from now on still read back after a restart. Does not flush.
  static void KeepSeedStored();

  // The checksum of number stored under key, with this install's codes.
  static int CalculateChecksum(int number, std::string_view key);
  // The same with the fixed key text "DevicePasscode".
  static int CalculateChecksum(int number);
  // The checksum with given codes: s = units(key) + number; (number mod appcode) + (s mod usercode) +
  // ((s + usercode) mod appcode) + ((number + appcode) mod usercode), see Mod.
  static int Checksum(int number, std::string_view key, int appcode, int usercode);

  // x mod m with the sign of x; a modulus of 0 leaves x unchanged and -1 gives 0 (so INT_MIN mod -1 is defined).
  static int Mod(int x, int m);
  // 32-bit wrap-around sum and product.
  static int Add(int a, int b);
  static int Mul(int a, int b);
  // Sum of the UTF-16 code units of a UTF-8 text (a character beyond U+FFFF counts as its two surrogates; a byte
  // that is not valid UTF-8 counts as U+FFFD), wrapping at 32 bits.
  static int Utf16Sum(std::string_view utf8);
  // Number of UTF-16 code units of a UTF-8 text: the "length" of a stored seed.
  static int Utf16Length(std::string_view utf8);

  // The application identifier (package name) from the shipped settings.
  static std::string ApplicationIdentifier();

  // Forgets the codes and the seed in memory (tests switch preference files between cases).
  static void Forget();
};

} // namespace game
