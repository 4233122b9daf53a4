#pragma once
// Whom a gravity field belongs to. A field stores a system, a body or both; each stands in for the other: the
// field's system is the stored system, else the stored body's system; its body is the stored body, else the stored
// system's main body. Asteroids captured by a field are pulled into the closest body of its system.
namespace game {

class GravityField;
class PlanetSystem;
class SolarSystem;

// The field's system, or nullptr when neither owner is set (or both are gone).
SolarSystem* FieldSolar(const GravityField& field);
// The field's body, or nullptr when neither owner is set (or both are gone).
PlanetSystem* FieldPlanet(const GravityField& field);

} // namespace game
