#pragma once
// What happens in the arcade when something touches a body, the rules behind every body's collision part
// (PlanetBody), which the body binds when it is configured. A loose asteroid that strikes a body feeds it: a black
// hole keeps the whole mass, a forming body half, any other body a sixth and loses half the mass in hit points.
// Bodies of two different systems that overlap hurt each other at every physics step, the larger showing a spark
// every few steps; a black hole instead devours the other body, unless that is a black hole at least as heavy.
// Mass and GP earned by the player's bodies are reported through BodyEvents. All of it runs in the physics phase, and
// only while an arcade runs: systems shown side by side elsewhere (slot previews, a system being replaced in the
// editor) never hurt each other.
namespace engine {
class Collider;
}

namespace game {

class AsteroidControl;
class PlanetBody;
class PlanetSystem;

struct PlanetContact {
  // A collider entered body's sphere: a loose asteroid not already being pulled is taken in and destroyed; a body of
  // another system is devoured by a black hole, or hurts and is hurt at once when neither is a black hole.
  static void OnEnter(PlanetBody& body, engine::Collider& other);
  // A collider stays inside: a body of another system hurts this one (neither being a black hole).
  static void OnStay(PlanetBody& body, engine::Collider& other);

  // One overlap step of mine with another system's body: a spark when the spark count is 0 and mine is not the
  // smaller; the count advances and wraps at a draw from 3..5; then mine's hit handler runs with other.
  static void Overlap(PlanetBody& body, PlanetSystem& mine, PlanetSystem& other);
  // Places a pooled spark for mine touching other from their centres and record sizes (nothing without a
  // TemplateControl in the scene).
  static void PlaceSpark(PlanetSystem& mine, PlanetSystem& other);
  // An asteroid struck mine: growth, damage and explosion 0 by mine's kind; the asteroid is destroyed.
  static void TakeAsteroid(PlanetSystem& mine, AsteroidControl& asteroid);
  // Black hole mine touched other: nothing against a black hole at least as heavy; else mine gains other's mass
  // / 10 and its BlackHoleControl captures other.
  static void Devour(PlanetSystem& mine, PlanetSystem& other);
};

} // namespace game
