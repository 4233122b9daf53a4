#pragma once
// The arcade's controls in one table: for each action the keys that do it, the game controller's input and the
// title of its on-screen button. The arcade reads its keys and its buttons' titles and key letters from here, and
// the player's documents (README's controls table, the man page) are held against it by a test, so a key changed
// here is changed everywhere or the test says where not.
#include "engine/input/KeyCode.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

// The game controller's inputs an action can answer to.
enum class PadInput {
  none,
  leftStick,              // pushed out past its dead zone, the way the action points
  leftTriggerOrShoulder,  // the left trigger pulled past half, or the left shoulder button
  rightTriggerOrShoulder, // the same on the right
  start,                  // the Start button
};

struct ControlAction {
  std::string_view name;               // how the documents' test names it: "pull", "thrust up"
  std::array<engine::KeyCode, 2> keys; // the keys that do it; the second is None when one key does
  PadInput pad = PadInput::none;       // the controller's input that does it
  std::string_view button;             // its on-screen button's title (a localisation key); empty for none
};

namespace controls {
using engine::KeyCode;

// Thrust the player's system the way the key points on the screen (Up moves it up).
inline constexpr ControlAction kThrustUp{"thrust up", {KeyCode::UpArrow, KeyCode::W}, PadInput::leftStick, {}};
inline constexpr ControlAction kThrustDown{"thrust down", {KeyCode::DownArrow, KeyCode::S}, PadInput::leftStick, {}};
inline constexpr ControlAction kThrustLeft{"thrust left", {KeyCode::LeftArrow, KeyCode::A}, PadInput::leftStick, {}};
inline constexpr ControlAction kThrustRight{"thrust right", {KeyCode::RightArrow, KeyCode::D}, PadInput::leftStick, {}};
// Pull or push another system, once the charge button is full.
inline constexpr ControlAction kPull{"pull", {KeyCode::Q, KeyCode::Alpha1}, PadInput::leftTriggerOrShoulder, "Pull"};
inline constexpr ControlAction kPush{"push", {KeyCode::E, KeyCode::Alpha2}, PadInput::rightTriggerOrShoulder, "Push"};
// Show every body's life for a moment.
inline constexpr ControlAction kLife{"life", {KeyCode::L, KeyCode::None}, PadInput::none, "Life"};
// Open the option menu (resume, home, invite).
inline constexpr ControlAction kOption{"option", {KeyCode::Escape, KeyCode::None}, PadInput::start, "Option"};

inline constexpr std::array kArcade{kThrustUp, kThrustDown, kThrustLeft, kThrustRight, kPull, kPush, kLife, kOption};

// A key as the buttons and the documents write it: "Q", "1" for Alpha1, "Up" for UpArrow, "Escape".
std::string KeyLabel(engine::KeyCode key);
// The action's keys as the documents write them: "Q or 1", "L".
std::string KeysLabel(const ControlAction& action);
// A controller input as the documents write it: "left stick", "left trigger or shoulder", "Start"; empty for none.
std::string_view PadLabel(PadInput pad);
} // namespace controls

} // namespace game
