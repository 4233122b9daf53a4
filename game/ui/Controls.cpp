/*
 * Turns key codes and controller inputs into the words shown to players, deriving key names from
 * the engine's own and spelling out controller names here.
 */
#include "game/ui/Controls.h"

namespace game::controls {

std::string KeyLabel(engine::KeyCode key) {
  std::string_view name = engine::KeyCodeName(key);
  constexpr std::string_view kAlpha = "Alpha";
  constexpr std::string_view kArrow = "Arrow";
  // Only the whole word is cut, so Alpha1 becomes "1" while the letter A stays "A".
  if (name.starts_with(kAlpha)) name.remove_prefix(kAlpha.size());
  if (name.ends_with(kArrow)) name.remove_suffix(kArrow.size());
  return std::string(name);
}

std::string KeysLabel(const ControlAction& action) {
  std::string out;
  for (engine::KeyCode key : action.keys) {
    // Skipped before the separator is added, so {L, None} gives "L" and not "L or ".
    if (key == engine::KeyCode::None) continue;
    if (!out.empty()) out += " or ";
    out += KeyLabel(key);
  }
  return out;
}

std::string_view PadLabel(PadInput pad) {
  switch (pad) {
  case PadInput::leftStick:
    return "left stick";
  case PadInput::leftTriggerOrShoulder:
    return "left trigger or shoulder";
  case PadInput::rightTriggerOrShoulder:
    return "right trigger or shoulder";
  case PadInput::start:
    return "Start";
  case PadInput::none:
    break;
  }
  return {};
}

} // namespace game::controls
