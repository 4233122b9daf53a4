/*
 * Checks what an AudioSource asks for and when it counts as playing, without any sound being
 * heard. Sources put requests into AudioQueue, which the tests read with pending(), leaving them
 * there, or with Drain(), taking them out. The queue is reached through static calls, so each test
 * empties it before its own steps. Time passes only through Frame and RunFrames, which makes the
 * ends of clips exact to a frame.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The thrust sound on the player's system: a 0.5 s clip, not looping, not playing on awake.
struct Thrust : ::testing::Test {
  Engine e;
  Object* player = nullptr;
  AudioSource* sound = nullptr;

  void SetUp() override {
    AudioQueue::Drain();
    player = CreateObject("PlayerSolar");
    sound = player->AddComponent<AudioSource>();
    sound->SetPlayOnAwake(false);
    sound->SetClip({"thrust", 0.5f});
    sound->SetVolume(0.8f);
  }
  // Empties the queue as it reads, so each call reports only what was asked since the last drain.
  std::vector<AudioRequestKind> Kinds() {
    std::vector<AudioRequestKind> out;
    for (const AudioRequest& r : AudioQueue::Drain()) out.push_back(r.kind);
    return out;
  }
};

TEST_F(Thrust, PlayIsRecordedAndEndsAfterTheClipsLength) {
  e.RunFrames(3);
  EXPECT_TRUE(AudioQueue::pending().empty()) << "no play on awake";

  sound->Play();
  EXPECT_TRUE(sound->isPlaying());
  const std::vector<AudioRequest> asked = AudioQueue::Drain();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, AudioRequestKind::Play);
  EXPECT_EQ(asked[0].clip, "thrust");
  EXPECT_EQ(asked[0].source, sound->id());
  EXPECT_FLOAT_EQ(asked[0].volume, 0.8f);
  EXPECT_FALSE(asked[0].loop);

  // Sound runs on real time: a paused game does not hold it.
  Time::SetTimeScale(0.0f);
  // 29 frames are 0.483 s and 31 are 0.517 s. Checking on either side of 0.5 s keeps rounding at
  // frame 30 from deciding the result.
  e.RunFrames(29);
  EXPECT_TRUE(sound->isPlaying());
  e.RunFrames(2);
  EXPECT_FALSE(sound->isPlaying()) << "0.5 s clip over after 30 frames";
  EXPECT_TRUE(Kinds().empty()) << "a clip that ends on its own needs no request";
}

TEST_F(Thrust, StopOneShotAndChangesAreRecordedInOrder) {
  sound->Play();
  sound->SetVolume(0.3f);
  sound->PlayOneShot({"spark", 0.2f}, 0.5f);
  sound->Stop();
  sound->SetVolume(1.0f); // not playing: nothing to tell
  // Four requests from five calls: the volume change after Stop adds none, while the one made
  // during play is recorded as Change.
  const std::vector<AudioRequest> asked = AudioQueue::Drain();
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0].kind, AudioRequestKind::Play);
  EXPECT_EQ(asked[1].kind, AudioRequestKind::Change);
  EXPECT_FLOAT_EQ(asked[1].volume, 0.3f);
  EXPECT_EQ(asked[2].kind, AudioRequestKind::PlayOneShot);
  EXPECT_EQ(asked[2].clip, "spark");
  EXPECT_FLOAT_EQ(asked[2].volume, 0.15f); // 0.3 x 0.5
  EXPECT_EQ(asked[3].kind, AudioRequestKind::Stop);
  EXPECT_FALSE(sound->isPlaying());
}

TEST_F(Thrust, DeactivatingOrDestroyingStopsTheClip) {
  sound->SetLoop(true);
  sound->Play();
  // 120 frames are 2 s, four times the clip's length. The list checked below holds no further
  // Play, so looping asks for nothing new.
  e.RunFrames(120);
  EXPECT_TRUE(sound->isPlaying()) << "a looping clip goes on past its length";
  player->SetActive(false);
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_EQ(Kinds(), (std::vector<AudioRequestKind>{AudioRequestKind::Play, AudioRequestKind::Stop}));

  player->SetActive(true);
  sound->Play();
  Destroy(player);
  // Destroy takes effect at the end of the frame, so the Stop is looked for only after one has
  // run.
  e.Frame(kDt);
  EXPECT_EQ(Kinds(), (std::vector<AudioRequestKind>{AudioRequestKind::Play, AudioRequestKind::Stop}));
}

TEST_F(Thrust, RefusesToPlayWithoutAClipOrWhileInactive) {
  LogCapture log;
  sound->SetClip({});
  sound->Play();
  sound->PlayOneShot({});
  // The clip is put back so that being inactive is the only reason left for the third refusal.
  sound->SetClip({"thrust", 0.5f});
  player->SetActive(false);
  sound->Play();
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_TRUE(AudioQueue::pending().empty());
  EXPECT_EQ(log.Count("PlayerSolar"), 3) << "each refusal names the object";
}

TEST(AudioSource, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
  Engine e;
  AudioQueue::Drain();
  Object* title = CreateObject("title");
  auto* music = title->AddComponent<AudioSource>();
  music->SetClip({"title_music", 0.0f}); // set after AddComponent, as a scene builder does
  music->SetLoop(true);
  // The source was added before it had a clip, so the single request read below shows that play on
  // awake used the clip and loop flag set afterwards.
  e.Frame(kDt);
  ASSERT_EQ(AudioQueue::pending().size(), 1u);
  EXPECT_EQ(AudioQueue::pending()[0].clip, "title_music");
  EXPECT_TRUE(AudioQueue::pending()[0].loop);
  AudioQueue::Drain();

  // A second source on an object that is already active: it must stay silent, and the frame must
  // not start the music again.
  auto* quiet = title->AddComponent<AudioSource>();
  quiet->SetClip({"other", 1.0f});
  quiet->SetPlayOnAwake(false);
  e.Frame(kDt);
  EXPECT_TRUE(AudioQueue::pending().empty());
}

TEST(AudioQueue, StaysBoundedWhenNobodyDrains) {
  Engine e;
  AudioQueue::Drain();
  auto* s = CreateObject("fx")->AddComponent<AudioSource>();
  s->SetPlayOnAwake(false);
  // The count of dropped requests may already be above zero from earlier use, so only its growth
  // is compared.
  const size_t droppedBefore = AudioQueue::dropped();
  for (size_t i = 0; i < AudioQueue::kCapacity + 10; ++i) s->PlayOneShot({"spark", 0.1f});
  // The test fixes the bound and the total, not how many requests are dropped at a time or which
  // ones.
  EXPECT_LE(AudioQueue::pending().size(), AudioQueue::kCapacity);
  EXPECT_EQ(AudioQueue::pending().size() + (AudioQueue::dropped() - droppedBefore), AudioQueue::kCapacity + 10)
      << "every request is either kept or counted as dropped";
  AudioQueue::Drain();
}

} // namespace
} // namespace engine
