/*
 * Translates between key codes, their text names and mouse button numbers. One constant table
 * serves both directions: KeyCodeName searches it by code and KeyCodeFromName by name, ignoring
 * case. Single letters and digits, and mouse buttons, are computed from the numeric layout of
 * KeyCode instead, so changing the enum's values can break these functions without a compile
 * error.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

// One row of the table. The name views a string literal, so it stays valid for the whole run and
// KeyCodeName can return it without a copy.
struct NamedKey {
  KeyCode key;
  std::string_view name;
};

// Every key with a name; letters, digits and F-keys follow their ranges.
constexpr std::array kNamedKeys{
    NamedKey{KeyCode::None, "None"},
    NamedKey{KeyCode::Backspace, "Backspace"},
    NamedKey{KeyCode::Tab, "Tab"},
    NamedKey{KeyCode::Return, "Return"},
    NamedKey{KeyCode::Pause, "Pause"},
    NamedKey{KeyCode::Escape, "Escape"},
    NamedKey{KeyCode::Space, "Space"},
    NamedKey{KeyCode::Quote, "Quote"},
    NamedKey{KeyCode::Comma, "Comma"},
    NamedKey{KeyCode::Minus, "Minus"},
    NamedKey{KeyCode::Period, "Period"},
    NamedKey{KeyCode::Slash, "Slash"},
    NamedKey{KeyCode::Alpha0, "Alpha0"},
    NamedKey{KeyCode::Alpha1, "Alpha1"},
    NamedKey{KeyCode::Alpha2, "Alpha2"},
    NamedKey{KeyCode::Alpha3, "Alpha3"},
    NamedKey{KeyCode::Alpha4, "Alpha4"},
    NamedKey{KeyCode::Alpha5, "Alpha5"},
    NamedKey{KeyCode::Alpha6, "Alpha6"},
    NamedKey{KeyCode::Alpha7, "Alpha7"},
    NamedKey{KeyCode::Alpha8, "Alpha8"},
    NamedKey{KeyCode::Alpha9, "Alpha9"},
    NamedKey{KeyCode::Semicolon, "Semicolon"},
    NamedKey{KeyCode::Equals, "Equals"},
    NamedKey{KeyCode::LeftBracket, "LeftBracket"},
    NamedKey{KeyCode::Backslash, "Backslash"},
    NamedKey{KeyCode::RightBracket, "RightBracket"},
    NamedKey{KeyCode::BackQuote, "BackQuote"},
    NamedKey{KeyCode::A, "A"},
    NamedKey{KeyCode::B, "B"},
    NamedKey{KeyCode::C, "C"},
    NamedKey{KeyCode::D, "D"},
    NamedKey{KeyCode::E, "E"},
    NamedKey{KeyCode::F, "F"},
    NamedKey{KeyCode::G, "G"},
    NamedKey{KeyCode::H, "H"},
    NamedKey{KeyCode::I, "I"},
    NamedKey{KeyCode::J, "J"},
    NamedKey{KeyCode::K, "K"},
    NamedKey{KeyCode::L, "L"},
    NamedKey{KeyCode::M, "M"},
    NamedKey{KeyCode::N, "N"},
    NamedKey{KeyCode::O, "O"},
    NamedKey{KeyCode::P, "P"},
    NamedKey{KeyCode::Q, "Q"},
    NamedKey{KeyCode::R, "R"},
    NamedKey{KeyCode::S, "S"},
    NamedKey{KeyCode::T, "T"},
    NamedKey{KeyCode::U, "U"},
    NamedKey{KeyCode::V, "V"},
    NamedKey{KeyCode::W, "W"},
    NamedKey{KeyCode::X, "X"},
    NamedKey{KeyCode::Y, "Y"},
    NamedKey{KeyCode::Z, "Z"},
    NamedKey{KeyCode::Delete, "Delete"},
    NamedKey{KeyCode::Keypad0, "Keypad0"},
    NamedKey{KeyCode::Keypad1, "Keypad1"},
    NamedKey{KeyCode::Keypad2, "Keypad2"},
    NamedKey{KeyCode::Keypad3, "Keypad3"},
    NamedKey{KeyCode::Keypad4, "Keypad4"},
    NamedKey{KeyCode::Keypad5, "Keypad5"},
    NamedKey{KeyCode::Keypad6, "Keypad6"},
    NamedKey{KeyCode::Keypad7, "Keypad7"},
    NamedKey{KeyCode::Keypad8, "Keypad8"},
    NamedKey{KeyCode::Keypad9, "Keypad9"},
    NamedKey{KeyCode::KeypadPeriod, "KeypadPeriod"},
    NamedKey{KeyCode::KeypadDivide, "KeypadDivide"},
    NamedKey{KeyCode::KeypadMultiply, "KeypadMultiply"},
    NamedKey{KeyCode::KeypadMinus, "KeypadMinus"},
    NamedKey{KeyCode::KeypadPlus, "KeypadPlus"},
    NamedKey{KeyCode::KeypadEnter, "KeypadEnter"},
    NamedKey{KeyCode::KeypadEquals, "KeypadEquals"},
    NamedKey{KeyCode::UpArrow, "UpArrow"},
    NamedKey{KeyCode::DownArrow, "DownArrow"},
    NamedKey{KeyCode::RightArrow, "RightArrow"},
    NamedKey{KeyCode::LeftArrow, "LeftArrow"},
    NamedKey{KeyCode::Insert, "Insert"},
    NamedKey{KeyCode::Home, "Home"},
    NamedKey{KeyCode::End, "End"},
    NamedKey{KeyCode::PageUp, "PageUp"},
    NamedKey{KeyCode::PageDown, "PageDown"},
    NamedKey{KeyCode::F1, "F1"},
    NamedKey{KeyCode::F2, "F2"},
    NamedKey{KeyCode::F3, "F3"},
    NamedKey{KeyCode::F4, "F4"},
    NamedKey{KeyCode::F5, "F5"},
    NamedKey{KeyCode::F6, "F6"},
    NamedKey{KeyCode::F7, "F7"},
    NamedKey{KeyCode::F8, "F8"},
    NamedKey{KeyCode::F9, "F9"},
    NamedKey{KeyCode::F10, "F10"},
    NamedKey{KeyCode::F11, "F11"},
    NamedKey{KeyCode::F12, "F12"},
    NamedKey{KeyCode::F13, "F13"},
    NamedKey{KeyCode::F14, "F14"},
    NamedKey{KeyCode::F15, "F15"},
    NamedKey{KeyCode::RightShift, "RightShift"},
    NamedKey{KeyCode::LeftShift, "LeftShift"},
    NamedKey{KeyCode::RightControl, "RightControl"},
    NamedKey{KeyCode::LeftControl, "LeftControl"},
    NamedKey{KeyCode::RightAlt, "RightAlt"},
    NamedKey{KeyCode::LeftAlt, "LeftAlt"},
    NamedKey{KeyCode::Mouse0, "Mouse0"},
    NamedKey{KeyCode::Mouse1, "Mouse1"},
    NamedKey{KeyCode::Mouse2, "Mouse2"},
    NamedKey{KeyCode::Mouse3, "Mouse3"},
    NamedKey{KeyCode::Mouse4, "Mouse4"},
    NamedKey{KeyCode::Mouse5, "Mouse5"},
    NamedKey{KeyCode::Mouse6, "Mouse6"},
};

// Compares byte by byte, so it folds case for single-byte characters and not for multi-byte text
// such as UTF-8 accents.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Equal length is required, so a prefix does not match, and the loop can index both views with
  // one counter.
  if (a.size() != b.size()) return false;
  // The casts to unsigned char matter: tolower has undefined behaviour for negative values, which
  // a plain char above 127 can be.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

} // namespace

// Maps button 0 to Mouse0, 1 to Mouse1 and so on. Out of range gives None, which Input::Feed uses
// to detect a bad button and which a snapshot query simply looks up as a key that is not held.
KeyCode MouseButtonKey(int button) {
  if (button < 0 || button >= kMouseButtonCount) return KeyCode::None;
  // Relies on the Mouse codes being consecutive from Mouse0.
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

// A linear search where the first row with the code wins. A code without a row gives "None", the
// same text as KeyCode::None, so the result cannot tell the two apart.
std::string_view KeyCodeName(KeyCode key) {
  for (const NamedKey& k : kNamedKeys)
    if (k.key == key) return k.name;
  return "None";
}

// Gives nullopt for an unknown or empty name. The name "None" is in the table, so it succeeds with
// KeyCode::None; callers must test the optional, not the key.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  if (name.size() == 1) {
    const auto c = static_cast<unsigned char>(name[0]);
    // Letter codes are taken to equal their lowercase character codes, so "W" and "w" both become
    // 119, the code of 'w'.
    if (std::isalpha(c)) return static_cast<KeyCode>(std::tolower(c));
    // "7" becomes Alpha0 + 7, which is Alpha7 as long as the digit codes are consecutive. Keypad
    // digits need their full name, such as "Keypad7".
    if (std::isdigit(c)) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  // An extra name with no row of its own, so it does not survive a round trip: "Back" gives
  // Escape, and KeyCodeName then gives "Escape". "Backspace" is unaffected because the whole name
  // must match.
  if (SameIgnoringCase(name, "Back")) return KeyCode::Escape;
  for (const NamedKey& k : kNamedKeys)
    if (SameIgnoringCase(k.name, name)) return k.key;
  return std::nullopt;
}

} // namespace engine
