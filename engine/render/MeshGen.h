#pragma once
// Procedural meshes, since the game ships no mesh files: the spheres that bodies are drawn on, the flat rings of
// planets, quads for glows and screens, cubes, and the small rough rocks that forming bodies and asteroid zones
// merge into their layers. Each call builds a new mesh with normals, uvs and bounds; all face outwards (see Mesh.h
// for the winding). Segment counts below their minimum are raised to it.
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>

namespace engine::MeshGen {

// A UV sphere centred on the origin. longitudeSegments (>= 3) around y, latitudeSegments (>= 2) pole to pole;
// u runs once around from +x towards +z, v from 0 at the bottom pole to 1 at the top.
std::shared_ptr<Mesh> Sphere(float radius, int longitudeSegments = 32, int latitudeSegments = 16);

// A flat annulus in the x-z plane facing up (+y), between inner and outer radius, segments (>= 3) around.
// u runs along the radius (0 at the inner edge, 1 at the outer), v once around. twoSided adds the faces seen
// from below (own vertices, normals down).
std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments = 64, bool twoSided = false);

// A width x height rectangle in the x-y plane centred on the origin, facing -z (towards a camera looking along +z),
// uv (0, 0) at the bottom left.
std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

// An axis-aligned cube of the given edge centred on the origin, with flat faces (24 vertices).
std::shared_ptr<Mesh> Cube(float size = 1.0f);

// A small rough rock: an icosahedron (subdivided 0-2 times) whose corners are pushed in and out by up to
// jitter (0-0.9) of the radius and whose axes are stretched a little, with flat faces for a chipped look.
// The same seed always gives the same rock; the engine's random generator is not touched.
std::shared_ptr<Mesh> RockPiece(float radius, uint32_t seed, float jitter = 0.3f, int subdivisions = 0);

// The smallest rock, for pieces drawn by the hundred a few pixels across (the rocks of belts): an octahedron of six
// shared corners pushed in and out by up to jitter (0-0.9) of the radius, its axes stretched a little, with
// normals pointing away from the centre so that it shades round. Eight triangles. Same seed, same rock.
std::shared_ptr<Mesh> Pebble(float radius, uint32_t seed, float jitter = 0.3f);

} // namespace engine::MeshGen
