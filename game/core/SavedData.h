#pragma once
// A general keyed store that goes with the save files: SavedData maps string keys to SimpleData records, each a
// format number, a key and two small maps of named integers and texts. Nothing in the game uses it yet; it is saved
// like a slot file (through FileData, atomically, an unreadable file kept aside) as the .NET binary serialization
// stream of classes "SavedData" and "SimpleData" with .NET's generic dictionaries, so .NET's BinaryFormatter and this
// game read each other's files.
//
// The maps keep .NET's dictionary state (order, version, bucket count), so a store built by the same calls as in
// .NET is written with .NET's bytes. Records are shared: Load returns the stored record itself, and one record saved
// under two keys is one object in the file. Equal strings are written once, as .NET writes an interned string (a
// literal); a .NET file with equal strings as distinct objects reads to the same store but is written back with
// references in their place.
#include "game/core/SaveCodec.h"
#include "nrbf/Dictionary.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SimpleData {
public:
  std::int32_t dataFormatType = 0;
  std::optional<std::string> dataKey; // null unless set, as in a new .NET record
  nrbf::Dictionary<std::string, std::int32_t> parameterI;
  nrbf::Dictionary<std::string, std::optional<std::string>> parameterS; // a .NET file may hold a null text

  // Inserts or replaces key in the integer map / in the text map (the other map is left as it is).
  void Config(const std::string& key, std::int32_t value);
  void Config(const std::string& key, std::string value);
  // Removes key from the integer map when it is there, else from the text map.
  void Delete(const std::string& key);
  // Whether either map holds key.
  bool HasData(const std::string& key) const;
  // Keys in the maps' order.
  std::vector<std::string> AllIntKeys() const;
  std::vector<std::string> AllStringKeys() const;
  // The integer under key; 0 when absent.
  std::int32_t GetInt(const std::string& key) const;
  // The text under key; nothing when absent (or null).
  std::optional<std::string> GetString(const std::string& key) const;

  bool operator==(const SimpleData&) const = default;
};

class SavedData {
public:
  nrbf::Dictionary<std::string, std::shared_ptr<SimpleData>> file;

  // Inserts or replaces key (data may be null, as in .NET).
  void Save(const std::string& key, std::shared_ptr<SimpleData> data);
  void Delete(const std::string& key);
  // The record stored under key; nothing (null) when absent.
  std::shared_ptr<SimpleData> Load(const std::string& key) const;
  std::vector<std::string> AllKey() const;
  bool Haskey(const std::string& key) const;

  // Writes the store to FileData's file name (".bytes" in the persistent data folder). False, logged, when the file
  // cannot be written; the previous file is then unchanged.
  bool SaveFile(const std::string& name) const;
  // Replaces the store with the file's. A missing file gives an empty store; a file that cannot be read gives an
  // empty store and a log line, and stays on disk until the next SaveFile keeps it aside. False unless a file loaded.
  bool LoadFile(const std::string& name);

  // The stream bytes of the store, naming the library libraryName (SaveFormat::LibraryName() when empty).
  static std::string Write(const SavedData& data, std::string_view libraryName = {});
  // Reads stream bytes; nothing (and the reason in error) unless they are a store as .NET writes one.
  static std::optional<SavedData> Read(std::string_view bytes, std::string* error = nullptr);

  // Same keys in the same order with equal records (compared by content), same map state.
  bool operator==(const SavedData& other) const;
};

template <> struct SaveCodec<SavedData> {
  static std::string Write(const SavedData& data) { return SavedData::Write(data); }
  static std::optional<SavedData> Read(std::string_view bytes, std::string* error) {
    return SavedData::Read(bytes, error);
  }
};

} // namespace game
