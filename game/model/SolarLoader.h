#pragma once
// Names, loads and deletes the player's save slots: slot i is the file "Solar-ii.bytes" (at least two digits) in the
// persistent data folder. A slot whose file is missing or unreadable loads as nothing and behaves as empty. It also
// saves a live system into a slot and builds the starter system a new slot begins with, which is why it sits with
// the live model rather than with the record files it reads through FileData.
#include "engine/core/Ref.h"
#include "game/core/SolarData.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class SolarSystem;

class SolarLoader {
public:
  // "Solar-" and the index with at least two digits: 3 gives Solar-03, 125 gives Solar-125.
  static std::string FileName(int index);
  // The slot's name shown to the player: solarText (the localised text of the key "Solar") and the index with at
  // least two digits, "Solar 03" in English.
  static std::string DisplayFileName(int index, std::string_view solarText = "Solar");
  // The slot's records; while a save of the slot has failed, the system that could not be written (held in memory
  // until a save of the slot succeeds), so leaving a scene on a full disk loses nothing that was played.
  static std::optional<SolarData> Load(int index);
  static void Delete(int index);

  // The live system of the running scene (the run's); the scene controllers set it and the menus read it.
  static engine::Ref<SolarSystem>& share();
  // Gathers the live system's records and writes slot index; false when the write failed (the file there is then
  // as it was, and the reason is in the log). A failed save holds the system in memory, as Load says.
  static bool Save(SolarSystem& solar, int index);
  // Writes the live system into slot index, or nothing at all: a failure holds nothing in memory and leaves
  // lastSaveFailed as it was (a purchase in the store that did not happen). False, logged, when it failed.
  static bool SaveOrNothing(SolarSystem& solar, int index);
  // Whether the last Save of the run failed: the editor shows it to the player, after an arcade run too.
  static bool& lastSaveFailed();
  // Forgets a system held after a failed save (tests; a reset of all data).
  static void ForgetUnsaved();
  // The starter system of a new slot (nullptr without a system builder in the scene).
  static SolarSystem* CreateStarterSolar();
};

} // namespace game
