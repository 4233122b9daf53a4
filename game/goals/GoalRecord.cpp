/*
 * Turns a GoalRecord into JSON text and back, and tells how far a goal has come. ToText writes
 * counters and won goals under their names; FromText fills a fresh record and hands it over at the
 * end, so a refused text yields no half-read record, just the reason in why. Names it does not
 * know are dropped with a warning, and a damaged last system is forgotten, while a bad count or
 * mask refuses the whole text.
 */
#include "game/goals/GoalRecord.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {
namespace {
using nlohmann::json;

// Written by ToText and demanded by FromText, so raising it makes texts stored with the earlier
// number unreadable.
constexpr int kFormat = 1;

// A whole number >= 0 that fits an int64; nothing for anything else.
std::optional<std::int64_t> Count(const json& value) {
  // The parser stores whole numbers without a minus sign as unsigned, so this comes first:
  // 9223372036854775808 would turn negative if read as int64 straight away. Fractions such as 3.0
  // match neither test and are refused.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(v);
  }
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return value.get<std::int64_t>();
  return std::nullopt;
}
} // namespace

float GoalRecord::Progress(const GoalRow& row) const {
  // A won goal stays full even when its counter now stands below the target.
  if (IsWon(row)) return 1.0f;
  // A mask counter holds bits, not an amount, so a share of the target would mean nothing: it is 0
  // or 1.
  if (IsMaskCounter(row.counter)) return Reached(row, (*this)[row.counter]) ? 1.0f : 0.0f;
  // A target below 1 counts as 1, which avoids dividing by zero. 3 of 4 gives 0.75; 9 of 4 is
  // clamped to 1.
  const double v =
      static_cast<double>((*this)[row.counter]) / static_cast<double>(std::max<std::int64_t>(1, row.target));
  return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

std::string GoalRecord::ToText() const {
  json counts = json::object();
  // Counters at zero are left out. Names as keys let the enum be reordered without mixing up
  // stored counts, but renaming a counter loses its count.
  for (int i = 0; i < kGoalCounterCount; ++i)
    if (counters[static_cast<size_t>(i)] != 0)
      counts[std::string(CounterName(static_cast<GoalCounter>(i)))] = counters[static_cast<size_t>(i)];
  json wins = json::object();
  for (const auto& [id, at] : won) wins[id] = at;
  json shape = {
      {"bodies", system.bodies},           {"ringedGas", system.ringedGas},       {"orbits", system.orbits},
      {"centreStars", system.centreStars}, {"highestLevel", system.highestLevel}, {"totalMass", system.totalMass},
      {"largestMass", system.largestMass}, {"largestKind", system.largestKind}};
  json doc = {{"format", kFormat},         {"counters", counts},        {"won", wins},
              {"slotPages", slotPageMask}, {"languages", languageMask}, {"system", shape},
              {"arcadeRuns", arcadeRuns},  {"gpEarned", gpEarned}};
  return doc.dump();
}

std::optional<GoalRecord> GoalRecord::FromText(const std::string& text, std::string& why) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    why = e.what();
    return std::nullopt;
  }
  if (!doc.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  // A missing format reads as 0 and is refused as well.
  if (doc.value("format", 0) != kFormat) {
    why = "format is not " + std::to_string(kFormat);
    return std::nullopt;
  }
  GoalRecord r;
  const auto bad = [&why](const std::string& what) {
    why = what;
    return std::nullopt;
  };
  if (auto it = doc.find("counters"); it != doc.end()) {
    if (!it->is_object()) return bad("counters is not an object");
    for (const auto& [name, value] : it->items()) {
      int index = -1;
      for (int i = 0; i < kGoalCounterCount; ++i)
        if (CounterName(static_cast<GoalCounter>(i)) == name) index = i;
      // The value is checked before the name, so a bad number refuses the text even under an
      // unknown name.
      const std::optional<std::int64_t> v = Count(value);
      if (!v) return bad("counter " + name + " is not a whole number >= 0");
      if (index < 0) {
        engine::Log::Warning("goals: the stored record has an unknown counter \"{}\"; it is dropped", name);
        continue;
      }
      r.counters[static_cast<size_t>(index)] = *v;
    }
  }
  if (auto it = doc.find("won"); it != doc.end()) {
    if (!it->is_object()) return bad("won is not an object");
    for (const auto& [id, value] : it->items()) {
      const std::optional<std::int64_t> v = Count(value);
      if (!v) return bad("won " + id + " is not a whole number >= 0");
      if (!FindGoal(id)) {
        engine::Log::Warning("goals: the stored record has won an unknown goal \"{}\"; it is dropped", id);
        continue;
      }
      r.won[id] = *v;
    }
  }
  // A missing key is fine and leaves the mask as it was; a negative number, a fraction or anything
  // above 32 bits, such as 4294967296, returns false.
  const auto mask = [&doc](const char* key, std::uint32_t& out) {
    const auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_number_unsigned() || it->get<std::uint64_t>() > UINT32_MAX) return false;
    out = static_cast<std::uint32_t>(it->get<std::uint64_t>());
    return true;
  };
  if (!mask("slotPages", r.slotPageMask)) return bad("slotPages is not a mask");
  if (!mask("languages", r.languageMask)) return bad("languages is not a mask");
  for (const char* key : {"arcadeRuns", "gpEarned"}) {
    const auto it = doc.find(key);
    if (it == doc.end()) continue;
    const std::optional<std::int64_t> v = Count(*it);
    if (!v) return bad(std::string(key) + " is not a whole number >= 0");
    (std::string_view(key) == "arcadeRuns" ? r.arcadeRuns : r.gpEarned) = *v;
  }
  if (auto it = doc.find("system"); it != doc.end()) {
    // The last system seen is shown, never counted: a damaged one is only forgotten.
    try {
      // Filled apart from r and copied over as the last step, so an exception halfway leaves
      // r.system untouched.
      GoalSystemShape s;
      const auto bodies = it->at("bodies").get<std::vector<int>>();
      // Checked before the copy, which would otherwise write past the end of s.bodies when the
      // stored list is longer.
      if (bodies.size() != s.bodies.size()) throw std::out_of_range("bodies");
      std::copy(bodies.begin(), bodies.end(), s.bodies.begin());
      s.ringedGas = it->at("ringedGas").get<int>();
      s.orbits = it->at("orbits").get<int>();
      s.centreStars = it->at("centreStars").get<int>();
      s.highestLevel = it->at("highestLevel").get<int>();
      s.totalMass = it->at("totalMass").get<std::int64_t>();
      s.largestMass = it->at("largestMass").get<std::int64_t>();
      s.largestKind = it->at("largestKind").get<int>();
      r.system = s;
    } catch (const std::exception& e) {
      engine::Log::Warning("goals: the stored record's last system cannot be read ({}); it is shown again when the "
                           "system is next seen",
                           e.what());
    }
  }
  return r;
}

} // namespace game
