// The body events: who hears a raise, subscriptions that end, and who answers whether a system is the player's.
#include "game/contact/BodyEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// The answer is about identity only: these stand for two systems and are never looked into.
const int kMine = 0, kTheirs = 0;
const SolarSystem* Solar(const int& standIn) { return reinterpret_cast<const SolarSystem*>(&standIn); }

TEST(BodyEventsTest, HandlersHearRaisesInOrderUntilTheirSubscriptionEnds) {
  std::string body = "body";
  BodyEvent<std::string&, std::int32_t> event;
  std::vector<std::string> heard;
  Subscription first = event.Subscribe([&](std::string&, std::int32_t n) { heard.push_back("a" + std::to_string(n)); });
  Subscription second;
  // The second handler ends the first one during a raise; the first still hears that raise (it came earlier),
  // not the next one.
  second = event.Subscribe([&](std::string&, std::int32_t n) {
    heard.push_back("b" + std::to_string(n));
    first.Reset();
  });
  event.Raise(body, 1);
  event.Raise(body, 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b2"}));

  // A moved subscription keeps the handler; destroying it ends it.
  {
    Subscription moved = std::move(second);
    EXPECT_FALSE(second);
    event.Raise(body, 3);
  }
  event.Raise(body, 4);
  EXPECT_EQ(heard.back(), "b3");
  EXPECT_TRUE(event.empty());
}

TEST(BodyEventsTest, OnlyTheLatestAnswererSaysWhichSystemIsThePlayers) {
  const SolarSystem* mine = Solar(kMine);
  EXPECT_FALSE(BodyEvents::IsPlayerSolar(mine)) << "nobody answers outside the arcade";
  Subscription older = BodyEvents::AnswerPlayerSolar([](const SolarSystem*) { return false; });
  Subscription newer = BodyEvents::AnswerPlayerSolar([mine](const SolarSystem* s) { return s == mine; });
  EXPECT_TRUE(BodyEvents::IsPlayerSolar(mine));
  EXPECT_FALSE(BodyEvents::IsPlayerSolar(Solar(kTheirs)));
  EXPECT_FALSE(BodyEvents::IsPlayerSolar(nullptr));
  // An older controller that goes away late leaves the newer one answering.
  older.Reset();
  EXPECT_TRUE(BodyEvents::IsPlayerSolar(mine));
  newer.Reset();
  EXPECT_FALSE(BodyEvents::IsPlayerSolar(mine));
}

} // namespace
} // namespace game
