#pragma once
// The engine's one random generator (xorshift128), seedable so a seed gives a repeatable run.
//   Range(int a, int b)    a <= n < b (b is never drawn; a when b <= a)
//   Range(float a, float b) a <= x <= b, both ends included
//   value                   [0, 1], both ends included
#include <cstdint>

namespace engine {

class RandomGenerator {
public:
  explicit RandomGenerator(uint32_t seed = 0x1234567u) { InitState(seed); }
  void InitState(uint32_t seed);
  uint32_t NextU32();
  int Range(int a, int b);
  float Range(float a, float b);
  float value();

private:
  uint32_t s_[4];
};

// Static access to the running engine's generator.
class Random {
public:
  static void InitState(uint32_t seed);
  static int Range(int a, int b);
  static float Range(float a, float b);
  static float value();
  static RandomGenerator& generator();
};

} // namespace engine
