#pragma once
// Which stream form each saved record type has: FileData writes and reads a T through SaveCodec<T>.
#include "game/core/SaveFormat.h"
#include "game/core/SolarData.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

template <typename T> struct SaveCodec;

template <> struct SaveCodec<SolarData> {
  static std::string Write(const SolarData& data) { return SaveFormat::Write(data); }
  static std::optional<SolarData> Read(std::string_view bytes, std::string* error) {
    return SaveFormat::Read(bytes, error);
  }
};

} // namespace game
