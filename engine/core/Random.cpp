/*
 * Produces a repeatable number sequence from four 32-bit words: NextU32 advances them, the Range
 * overloads and value map its output, and Random forwards to the engine's generator.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

void RandomGenerator::InitState(uint32_t seed) {
  s_[0] = seed;
  for (uint32_t i = 1; i < 4; ++i) s_[i] = 1812433253u * (s_[i - 1] ^ (s_[i - 1] >> 30)) + i;
  // An all-zero state would yield zero forever, as a step only shifts and xors.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[3] = 1;
}

uint32_t RandomGenerator::NextU32() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

int RandomGenerator::Range(int a, int b) {
  if (b <= a) return a;
  // Widened because b - a can overflow int: from -2000000000 to 2000000000 the span is 4000000000.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(NextU32() % span));
}

float RandomGenerator::value() {
  // 23 random bits over 2^23 - 1 steps reach both 0 and 1 exactly.
  return static_cast<float>(NextU32() & 0x7FFFFFu) / 8388607.0f;
}

float RandomGenerator::Range(float a, float b) {
  const float t = value();
  // Returns b itself, since a + (b - a) may round to a neighbouring value.
  if (t >= 1.0f) return b;
  return a + (b - a) * t;
}

void Random::InitState(uint32_t seed) { generator().InitState(seed); }
int Random::Range(int a, int b) { return generator().Range(a, b); }
float Random::Range(float a, float b) { return generator().Range(a, b); }
float Random::value() { return generator().value(); }
RandomGenerator& Random::generator() { return Engine::Get().random(); }

} // namespace engine
