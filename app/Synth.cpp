/*
 * Computes the game's sounds as interleaved 16-bit stereo. ForClip picks a generator from words in
 * the clip name; the generator fills a left and a right float buffer sample by sample and hands
 * both to ToPcm, which limits and interleaves them. Randomness comes only from Noise with a fixed
 * or passed seed, so the same arguments give the same sound.
 */
#include "app/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace app {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Equal-tempered frequencies by MIDI note, from a table: the music loops call this for every sample.
float Note(int midi) {
  // Built once, on the first call: note 69 is 440 Hz and note 81, twelve steps up, 880 Hz. Numbers
  // outside 0 to 127 are clamped, so they never index past the table.
  static const auto table = [] {
    std::array<float, 128> t{};
    for (int i = 0; i < 128; ++i)
      t[static_cast<size_t>(i)] = 440.0f * std::pow(2.0f, static_cast<float>(i - 69) / 12.0f);
    return t;
  }();
  return table[static_cast<size_t>(std::clamp(midi, 0, 127))];
}

// Xorshift generator: a state of 0 would stay 0 for good, so seeds must be non-zero. The low 24
// bits divided by 2^23 give 0 to just under 2, shifted to the range from -1 to just under 1.
struct Noise {
  uint32_t s;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0x800000) - 1.0f;
  }
};

// Mixes float stereo into 16-bit with a soft limiter.
std::vector<int16_t> ToPcm(const std::vector<float>& left, const std::vector<float>& right) {
  // tanh stays within -1 and 1, so the result stays within 30000 and cannot overflow 16 bits.
  // Quiet input keeps its shape, while 2.0 is pressed down to about 0.96. right must be at least
  // as long as left.
  std::vector<int16_t> out(left.size() * 2);
  for (size_t i = 0; i < left.size(); ++i) {
    out[i * 2] = static_cast<int16_t>(std::tanh(left[i]) * 30000.0f);
    out[i * 2 + 1] = static_cast<int16_t>(std::tanh(right[i]) * 30000.0f);
  }
  return out;
}

// FNV-1a hash over the exact bytes of the name; setting the lowest bit keeps it non-zero, as Noise
// needs.
uint32_t NameSeed(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h | 1u;
}

} // namespace

// At 96 bpm a beat is 0.625 s, a bar 2.5 s, and four chords played twice make 20 s, or 882000
// sample pairs. The low-pass and noise states carry over from one sample to the next, so the
// samples must be computed in order.
SynthSound Synth::Music(int kind) {
  // Chords as MIDI roots with minor/major thirds; each chord lasts one bar.
  struct Style {
    float bpm;
    std::vector<std::vector<int>> chords;
    float arpRate; // notes per beat
    float padLevel, arpLevel, bassLevel;
    // Percussion: a kick on every beat (or every other beat), a hat on the off-beats.
    float kickLevel, hatLevel;
    int kickEvery; // beats between kicks
  };
  // The title floats; the arcade drives on with a kick and hats; the last level is slower, darker and heavier.
  static const Style styles[3] = {{72.0f,
                                   {{57, 60, 64, 69}, {53, 57, 60, 65}, {48, 52, 55, 60}, {55, 59, 62, 67}},
                                   2.0f,
                                   0.16f,
                                   0.07f,
                                   0.10f,
                                   0.0f,
                                   0.0f,
                                   1},
                                  {118.0f,
                                   {{50, 53, 57, 62}, {46, 50, 53, 58}, {48, 52, 55, 60}, {45, 49, 52, 57}},
                                   4.0f,
                                   0.10f,
                                   0.09f,
                                   0.16f,
                                   0.30f,
                                   0.05f,
                                   1},
                                  {96.0f,
                                   {{45, 48, 52, 57}, {41, 45, 48, 53}, {44, 47, 51, 56}, {40, 44, 47, 52}},
                                   3.0f,
                                   0.14f,
                                   0.08f,
                                   0.14f,
                                   0.42f,
                                   0.035f,
                                   2}};
  const Style& st = styles[std::clamp(kind, 0, 2)];
  const float beat = 60.0f / st.bpm;
  const float bar = beat * 4.0f;
  const float total = bar * static_cast<float>(st.chords.size()) * 2.0f; // the progression twice
  const size_t n = static_cast<size_t>(total * kRate);
  std::vector<float> l(n), r(n);
  float lowL = 0.0f, lowR = 0.0f, hatLow = 0.0f;
  Noise hatNoise{0x4A7u + static_cast<uint32_t>(std::clamp(kind, 0, 2))};
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const size_t chordIndex = static_cast<size_t>(t / bar) % st.chords.size();
    const std::vector<int>& chord = st.chords[chordIndex];
    const float inBar = std::fmod(t, bar);
    // Pad: detuned saws, faded in and out at the bar's edges so chords blend.
    const float env = std::min(1.0f, inBar / 0.6f) * std::min(1.0f, (bar - inBar) / 0.4f + 0.3f);
    float padL = 0.0f, padR = 0.0f;
    for (size_t k = 0; k < chord.size(); ++k) {
      const float f = Note(chord[k]);
      // The two saws run 0.3 % sharp and flat of the note, so they beat slowly against each other;
      // the 0.6 and 0.4 shares below spread them over left and right.
      const float a = std::fmod(t * f * 1.003f, 1.0f) * 2.0f - 1.0f;
      const float b = std::fmod(t * f * 0.997f + 0.3f, 1.0f) * 2.0f - 1.0f;
      padL += a * 0.6f + b * 0.4f;
      padR += a * 0.4f + b * 0.6f;
    }
    // One-pole low-pass keeps the pad soft.
    lowL += (padL - lowL) * 0.05f;
    lowR += (padR - lowR) * 0.05f;
    // Arpeggio: plucked triangle notes up the chord, an octave up.
    const float step = beat / st.arpRate;
    const int arpIndex = static_cast<int>(t / step);
    const float inNote = t - static_cast<float>(arpIndex) * step;
    // Each run of four notes climbs the chord, alternately one and two octaves up: with {57, 60,
    // 64, 69}, notes 0 to 3 play 69, 72, 76, 81 and notes 4 to 7 play 81, 84, 88, 93.
    const int note = chord[static_cast<size_t>(arpIndex) % chord.size()] + 12 + (arpIndex / 4 % 2) * 12;
    const float phase = std::fmod(t * Note(note), 1.0f);
    const float tri = 1.0f - 4.0f * std::abs(phase - 0.5f);
    const float arp = tri * std::exp(-inNote * 9.0f);
    // pan stays between 0.15 and 0.85; the factor 2 in the mix gives both sides full level at 0.5.
    const float pan = 0.5f + 0.35f * std::sin(static_cast<float>(arpIndex) * 1.7f);
    // Bass: a sine on the root each beat.
    const float inBeat = std::fmod(t, beat);
    const float bass = std::sin(kTau * Note(chord[0] - 12) * t) * std::exp(-inBeat * 3.0f);
    // Kick: a sine falling from about 120 Hz to 50 Hz; hat: high-passed noise half a beat later.
    const float kickBeat = beat * static_cast<float>(st.kickEvery);
    const float inKick = std::fmod(t, kickBeat);
    // The sine's argument is the integral of the falling frequency 50 + 70 * exp(-30 t), hence the
    // 70 / 30; multiplying the momentary frequency by time would give a different sweep.
    const float kick = std::sin(kTau * (50.0f * inKick + 70.0f / 30.0f * (1.0f - std::exp(-inKick * 30.0f)))) *
                       std::exp(-inKick * 8.0f);
    const float white = hatNoise.Next();
    hatLow += (white - hatLow) * 0.3f;
    const float hat = (white - hatLow) * std::exp(-std::fmod(t + beat * 0.5f, beat) * 60.0f);
    const float drums = kick * st.kickLevel + hat * st.hatLevel;
    // A fade at both ends of the loop hides the seam.
    const float edge = std::min({1.0f, t / 0.05f, (total - t) / 0.05f});
    l[i] = edge * (lowL * st.padLevel * env + arp * st.arpLevel * (1.0f - pan) * 2.0f + bass * st.bassLevel + drums);
    r[i] = edge * (lowR * st.padLevel * env + arp * st.arpLevel * pan * 2.0f + bass * st.bassLevel + drums);
  }
  return {ToPcm(l, r), true};
}

// b is a smoothed once more, so the left channel is duller than the right while both share the
// rumble. The 30 ms rise avoids a click at the start.
SynthSound Synth::Thrust() {
  const size_t n = static_cast<size_t>(0.8f * kRate);
  std::vector<float> l(n), r(n);
  Noise noise{0x7157u};
  float a = 0.0f, b = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    a += (noise.Next() - a) * 0.08f;
    b += (a - b) * 0.3f;
    const float env = std::min(1.0f, t / 0.03f) * std::exp(-t * 2.5f);
    const float rumble = std::sin(kTau * 55.0f * t) * 0.3f;
    l[i] = (b * 1.6f + rumble) * env * 0.6f;
    r[i] = (a * 1.2f + rumble) * env * 0.6f;
  }
  return {ToPcm(l, r), false};
}

SynthSound Synth::Explosion(uint32_t seed) {
  const size_t n = static_cast<size_t>(1.4f * kRate);
  std::vector<float> l(n), r(n);
  Noise noise{seed | 1u};
  float low = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The filter's share falls from 0.27 towards 0.02, so the noise starts bright and darkens into
    // a rumble.
    low += (noise.Next() - low) * (0.25f * std::exp(-t * 3.0f) + 0.02f);
    const float thump = std::sin(kTau * (70.0f * std::exp(-t * 4.0f) + 30.0f) * t) * std::exp(-t * 5.0f);
    const float env = std::exp(-t * 3.2f);
    l[i] = (low * 2.2f * env + thump * 0.9f) * 0.8f;
    r[i] = (low * 2.0f * env + thump * 0.9f) * 0.8f;
  }
  return {ToPcm(l, r), false};
}

// The seed picks one of five pitches, 660 to 1100 Hz in steps of 110; seed 7 gives 880.
SynthSound Synth::Blip(uint32_t seed) {
  const size_t n = static_cast<size_t>(0.18f * kRate);
  std::vector<float> l(n), r(n);
  const float f0 = 660.0f + static_cast<float>(seed % 5u) * 110.0f;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // With t inside the bracket as well, the heard pitch is f0 * (1 - 3 t): from 660 Hz it slides
    // to about 304 Hz at 0.18 s.
    const float v = std::sin(kTau * f0 * (1.0f - t * 1.5f) * t) * std::exp(-t * 22.0f) * 0.5f;
    l[i] = r[i] = v;
  }
  return {ToPcm(l, r), false};
}

// The first match decides, so the order matters: a name with both "music" and "boom" is music, and
// "arcade" goes before "final". Letter case is ignored for this choice, though NameSeed hashes the
// letters as written. An empty name ends at the blip.
SynthSound Synth::ForClip(std::string_view name) {
  auto has = [&](std::string_view word) {
    return std::search(name.begin(), name.end(), word.begin(), word.end(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != name.end();
  };
  if (has("music")) return Music(has("arcade") ? 1 : (has("final") ? 2 : 0));
  if (has("thrust")) return Thrust();
  if (has("explo") || has("boom")) return Explosion(NameSeed(name));
  return Blip(NameSeed(name));
}

} // namespace app
