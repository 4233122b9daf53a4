// The speakers open on a thread of their own: what the game asks for meanwhile waits in the queue and is played
// once the device is ready, except short sounds that would now come out of time.
#include "app/Audio.h"
#include "engine/audio/AudioQueue.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

engine::AudioRequest Request(engine::AudioRequestKind kind, uint64_t source, const char* clip, bool loop,
                             uint64_t frame) {
  engine::AudioRequest r;
  r.kind = kind;
  r.source = source;
  r.clip = clip;
  r.loop = loop;
  r.frame = frame;
  return r;
}

TEST(AudioStart, RequestsWaitForTheDeviceAndStaleShortSoundsAreDropped) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Engine engine;
  engine.RunFrames(100);
  const uint64_t now = engine::Time::frameCount();
  engine::AudioQueue::Drain();
  {
    app::AudioPlayer player;
    player.OpenInBackground();
    using Kind = engine::AudioRequestKind;
    engine::AudioQueue::Push(Request(Kind::PlayOneShot, 1, "Explosion", false, 0));   // long ago: out of time
    engine::AudioQueue::Push(Request(Kind::Play, 2, "Thrust", false, 0));             // long ago, does not loop
    engine::AudioQueue::Push(Request(Kind::Play, 3, "TitleMusic", true, 0));          // long ago, but it loops
    engine::AudioQueue::Push(Request(Kind::PlayOneShot, 4, "Explosion", false, now)); // just now
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    player.Update();
    while (player.opening() && std::chrono::steady_clock::now() < deadline) {
      EXPECT_EQ(engine::AudioQueue::pending().size(), 4u) << "nothing is taken before the device is ready";
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      player.Update();
    }
    ASSERT_FALSE(player.opening());
    if (!player.open()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    EXPECT_TRUE(engine::AudioQueue::pending().empty());
    EXPECT_EQ(player.playingCount(), 2) << "the music and the fresh bang; the stale bang and thrust are dropped";
    // From now on requests are carried out as they come, whenever they were asked for.
    engine::AudioQueue::Push(Request(Kind::PlayOneShot, 5, "Explosion", false, 0));
    player.Update();
    EXPECT_EQ(player.playingCount(), 3);
  }
  engine::AudioQueue::Drain();
}

} // namespace
