// The music the host synthesises for the game's scenes: the title, the arcade and the arcade's last level are three
// different loops of whole bars, the two arcade loops carry a kick the title has not, and a name always gives the
// same samples.
#include "app/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {
using app::Synth;
using app::SynthSound;

// Mean absolute level of the left channel over [from, to) seconds.
double Level(const SynthSound& s, float from, float to) {
  const size_t a = static_cast<size_t>(from * Synth::kRate), b = static_cast<size_t>(to * Synth::kRate);
  double sum = 0.0;
  for (size_t i = a; i < b && i * 2 < s.samples.size(); ++i) sum += std::abs(static_cast<double>(s.samples[i * 2]));
  return sum / static_cast<double>(b - a);
}

TEST(Music, ArcadeAndLastLevelHaveLoopsOfTheirOwn) {
  const SynthSound title = Synth::ForClip("TitleMusic");
  const SynthSound arcade = Synth::ForClip("ArcadeMusic");
  const SynthSound final = Synth::ForClip("FinalMusic");
  struct Case {
    const SynthSound& sound;
    float bpm;
  };
  for (const Case c : {Case{title, 72.0f}, Case{arcade, 118.0f}, Case{final, 96.0f}}) {
    EXPECT_TRUE(c.sound.music);
    EXPECT_NEAR(c.sound.seconds(), 8 * 4 * 60.0f / c.bpm, 0.01f) << "eight bars of four beats at " << c.bpm;
    // The loop's ends are faded so its seam is silent.
    EXPECT_EQ(c.sound.samples.front(), 0);
    EXPECT_LT(std::abs(c.sound.samples[c.sound.samples.size() - 2]), 200);
  }
  EXPECT_NE(arcade.samples, final.samples);
  EXPECT_NE(arcade.samples, title.samples);
  EXPECT_EQ(Synth::ForClip("ArcadeMusic").samples, arcade.samples) << "the same name gives the same loop";
}

TEST(Music, TheArcadeLoopsBeatOnTheBeat) {
  // Level just after a beat against level just before the next, as a ratio: a kick makes it far larger.
  const auto ratio = [](const SynthSound& s, float beat) {
    return Level(s, 2 * beat, 2 * beat + 0.03f) / Level(s, 3 * beat - 0.04f, 3 * beat - 0.01f);
  };
  const double title = ratio(Synth::ForClip("TitleMusic"), 60.0f / 72.0f);
  const double arcade = ratio(Synth::ForClip("ArcadeMusic"), 60.0f / 118.0f);
  const double final = ratio(Synth::ForClip("FinalMusic"), 60.0f / 96.0f);
  // (without drums the arcade's bass alone gives about 1.7, the title's about 1.4)
  EXPECT_LT(title, 2.2);
  EXPECT_GT(arcade, 2.5);
  EXPECT_GT(final, 2.3);
}

} // namespace
