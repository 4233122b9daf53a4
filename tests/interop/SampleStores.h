#pragma once
// Sample keyed stores, each built by the same calls as the store of that name in StorePeer.cs, so that .NET's
// dictionaries and ours go through the same inserts, replacements and removals.
#include "game/core/SavedData.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace sample {

inline constexpr const char* kStoreNames[] = {"empty", "one", "several", "replaced", "deleted", "unicode", "shared"};

inline std::shared_ptr<game::SimpleData> Record(int format, std::optional<std::string> key) {
  auto d = std::make_shared<game::SimpleData>();
  d->dataFormatType = format;
  d->dataKey = std::move(key);
  return d;
}

inline game::SavedData Store(const std::string& name) {
  game::SavedData s;
  if (name == "empty") {
  } else if (name == "one") {
    auto d = Record(1, "hero");
    d->Config("level", 3);
    d->Config("gold", -250);
    d->Config("name", std::string("Ada"));
    d->Config("title", std::string());
    s.Save("hero", d);
  } else if (name == "several") {
    for (int i = 0; i < 40; ++i) {
      const std::string key = "slot" + std::to_string(i);
      auto d = Record(i % 3, key);
      for (int j = 0; j <= i % 9; ++j) d->Config("p" + std::to_string(j), i * 100 + j);
      d->Config("label", "entry " + std::to_string(i));
      if (i % 4 == 0) d->Config("index", i);
      s.Save(key, d);
    }
  } else if (name == "replaced") {
    s.Save("a", Record(1, "a"));
    s.Save("b", Record(2, "b"));
    auto d = Record(3, "a again");
    d->Config("x", 1);
    d->Config("x", 2);
    d->Config("y", std::string("first"));
    d->Config("y", std::string("second"));
    d->Config("x", std::string("x as text too"));
    s.Save("a", d);
    s.Save("b", Record(4, std::nullopt));
  } else if (name == "deleted") {
    for (int i = 0; i < 6; ++i) s.Save("k" + std::to_string(i), Record(i, std::nullopt));
    s.Delete("k1");
    s.Delete("k3");
    s.Delete("missing");
    s.Save("n1", Record(10, "takes k3's place"));
    s.Save("n2", Record(11, "takes k1's place"));
    s.Save("n3", Record(12, "at the end"));
    auto d = Record(5, "maps");
    d->Config("both", 1);
    d->Config("both", std::string("text"));
    d->Config("gone", 7);
    d->Config("kept", 8);
    d->Delete("both");
    d->Delete("gone");
    d->Delete("nothing");
    d->Config("late", 9);
    s.Save("k4", d);
    auto emptied = Record(6, "emptied");
    emptied->Config("i", 1);
    emptied->Config("s", std::string("t"));
    emptied->Delete("i");
    emptied->Delete("s");
    s.Save("emptied", emptied);
  } else if (name == "unicode") {
    auto d = Record(7, "ü");
    d->Config("é", std::string("日本語 ✓"));
    d->Config("ключ", -5);
    d->Config("🚀", std::string("星 🌍 galaxy"));
    s.Save("雪", d);
    s.Save("Ω", Record(8, "中文"));
  } else if (name == "shared") {
    auto d = Record(9, "twice");
    d->Config("n", 1);
    s.Save("first", d);
    s.Save("none", nullptr);
    s.Save("second", d);
    auto nulls = Record(0, std::nullopt);
    nulls->parameterS.Set("nothing", std::nullopt);
    s.Save("nulls", nulls);
  } else {
    throw std::invalid_argument("unknown sample store " + name);
  }
  return s;
}

} // namespace sample
