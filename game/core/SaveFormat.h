#pragma once
// The save-file form of a solar system: the record tree as a .NET binary serialization stream, laid out as the .NET
// game lays it out (classes "SolarData" and "GameDefine+...", generic lists with their backing arrays), so that
// .NET's BinaryFormatter and this game read each other's slot files. Writing gives the bytes .NET writes for the same
// tree when its lists were built by appending. Reading accepts the record classes from a library of any name and
// nothing else, and checks every class layout, member type and count.
#include "game/core/SolarData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class SaveFormat {
public:
  // The short name of the game's code library written into save files ("Orbalune" unless the settings say else).
  static std::string LibraryName();
  // Uses name from now on when it is a library name (IsLibraryName); otherwise keeps the one in use and returns
  // false with the reason in why.
  static bool SetLibraryName(std::string name, std::string* why = nullptr);

  // The longest library name: an assembly's name is the name of its file (NAME.dll), and a file name has at most 255
  // bytes. The reader's string cap (4096 bytes for the longest generic type name that holds the library name) is
  // far above it.
  static constexpr std::size_t kMaxLibraryName = 251;
  // Whether name can be the library name written into saves: 1 to kMaxLibraryName ASCII letters, digits, '_', '-'
  // and '.', starting with a letter, a digit or '_'. Such a name needs no escaping in .NET's assembly and type names
  // (a ',', '=', quote, '\\', '[' or ']' would change what the type names of a save say) and reads back. False with
  // the reason in why.
  static bool IsLibraryName(std::string_view name, std::string* why = nullptr);

  // The reader's bounds on a tree, which the writer's callers (orbalune-save write) apply too: items of one array or
  // one list's backing array (a list of n items has a backing array of 4, 8, 16 ... at least n), and values (members
  // of every record and items of every array) of the whole file.
  static constexpr std::uint32_t kMaxItems = 1u << 16;
  static constexpr std::uint32_t kMaxValues = 1u << 21;

  // The largest save file the reader takes (far above the largest tree its counts allow): 64 MB. A file beyond it
  // is refused before it is read into memory.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  // The save file bytes of data, naming the library libraryName (LibraryName() when empty).
  static std::string Write(const SolarData& data, std::string_view libraryName = {});

  // Reads save file bytes. On failure returns nothing and, when error is given, sets it to what was wrong and where
  // ("offset N: ..."). A loaded tree has no null records: every orbit, every list item and every parameter is set (a
  // null entry of a ring list or a belt list is passed over; a null orbit, body, moon or parameter is refused).
  static std::optional<SolarData> Read(std::string_view bytes, std::string* error = nullptr);
};

} // namespace game
