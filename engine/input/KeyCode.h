#pragma once
// The keys and mouse buttons the game asks about by name ("Escape", "Mouse0", "Alpha6"). The numbering follows the
// usual engine's key codes so that key names in replay scripts and logs read the same; the host maps its own key
// symbols onto these. The phone's back key arrives as Escape.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : uint16_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Pause = 19,
  Escape = 27,
  Space = 32,
  Quote = 39,
  Comma = 44,
  Minus = 45,
  Period = 46,
  Slash = 47,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Semicolon = 59,
  Equals = 61,
  LeftBracket = 91,
  Backslash = 92,
  RightBracket = 93,
  BackQuote = 96,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Delete = 127,
  Keypad0 = 256,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod = 266,
  KeypadDivide,
  KeypadMultiply,
  KeypadMinus,
  KeypadPlus,
  KeypadEnter,
  KeypadEquals,
  UpArrow = 273,
  DownArrow,
  RightArrow,
  LeftArrow,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  F1 = 282,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  F13,
  F14,
  F15,
  RightShift = 303,
  LeftShift,
  RightControl,
  LeftControl,
  RightAlt,
  LeftAlt,
  // Mouse buttons as keys: Mouse0 is the primary (left) button, Mouse1 the secondary (right), Mouse2 the middle.
  Mouse0 = 323,
  Mouse1,
  Mouse2,
  Mouse3,
  Mouse4,
  Mouse5,
  Mouse6,
};

// One past the largest key code: the size of per-key tables.
inline constexpr int kKeyCodeCount = 330;
// How many mouse buttons there are (Mouse0 .. Mouse6).
inline constexpr int kMouseButtonCount = 7;

// The key of mouse button i (0 primary, 1 secondary, 2 middle); None when i is out of range.
KeyCode MouseButtonKey(int button);
// The key's name as written in scripts ("Escape", "A", "Alpha6", "F11", "Mouse0"); "None" for an unknown value.
std::string_view KeyCodeName(KeyCode key);
// The key of a name, case-insensitively; "Back" is accepted for Escape, and a single letter or digit for its key.
// Nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

} // namespace engine
