/*
 * Keeps the shared body events and the one stored answer to which system is the player's.
 * IsPlayerSolar and IsArcadeRunning read the same stored function, so an empty one means that no
 * arcade runs.
 */
#include "game/contact/BodyEvents.h"

namespace game {

namespace {
// Function-local, so it is built on first use, whatever order static objects are initialised in.
std::function<bool(const SolarSystem*)>& PlayerSolarAnswer() {
  static std::function<bool(const SolarSystem*)> answer;
  return answer;
}
std::uint64_t g_answerGeneration = 0;
} // namespace

BodyEvent<PlanetSystem&, std::int32_t>& BodyEvents::Destroyed() {
  static BodyEvent<PlanetSystem&, std::int32_t> event;
  return event;
}

BodyEvent<PlanetSystem&, std::int32_t>& BodyEvents::Absorbed() {
  static BodyEvent<PlanetSystem&, std::int32_t> event;
  return event;
}

BodyEvent<PlanetSystem&, std::int32_t>& BodyEvents::Devoured() {
  static BodyEvent<PlanetSystem&, std::int32_t> event;
  return event;
}

bool BodyEvents::IsPlayerSolar(const SolarSystem* solar) {
  const auto& answer = PlayerSolarAnswer();
  return solar && answer && answer(solar);
}

bool BodyEvents::IsArcadeRunning() { return static_cast<bool>(PlayerSolarAnswer()); }

Subscription BodyEvents::AnswerPlayerSolar(std::function<bool(const SolarSystem*)> answer) {
  PlayerSolarAnswer() = std::move(answer);
  // If controller A gets 1 and B then gets 2, A's ending compares 2 with 1 and leaves B's answer
  // alone.
  const std::uint64_t mine = ++g_answerGeneration;
  // Only the latest answerer clears the answer: an older controller ending late leaves a newer one in place.
  return Subscription([mine] {
    if (g_answerGeneration == mine) PlayerSolarAnswer() = nullptr;
  });
}

} // namespace game
