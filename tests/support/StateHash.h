#pragma once
// A fingerprint of a running game, for the determinism checks: two runs of the same seed must end in the same state.
// The state is every object of the loaded scenes in their order (its path, layer, whether it is active, and its
// local position, rotation and scale rounded to 1/1000, so that a value printed the same is the same), the
// records of every live solar system (their JSON, as the save tool shows them), the frame count and the next draw
// of the engine's random generator (drawn from a copy: the run is not disturbed).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace testsupport {

// The state as lines of text, one an object (then the records' JSON), in a fixed order.
std::vector<std::string> StateLines(engine::Engine& engine);
// FNV-1a (64 bits) of the lines, each ended by a newline.
uint64_t StateHash(const std::vector<std::string>& lines);
inline uint64_t StateHash(engine::Engine& engine) { return StateHash(StateLines(engine)); }

} // namespace testsupport
