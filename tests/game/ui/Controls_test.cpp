// The arcade's controls table against the player's documents: every action's keys and controller input are written
// in README's arcade controls table (on one row) and in the man page, and every key those documents name for the
// arcade is one the table has.
#include "game/ui/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
using game::ControlAction;
using game::PadInput;
namespace controls = game::controls;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Whether phrase occurs in text as whole words ("L" is not found in "Life").
bool HasWords(const std::string& text, const std::string& phrase) {
  for (size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + 1)) {
    const bool startsWord = at == 0 || !IsWordChar(text[at - 1]);
    const size_t end = at + phrase.size();
    if (startsWord && (end == text.size() || !IsWordChar(text[end]))) return true;
  }
  return false;
}

struct Row {
  std::string action, keyboard, touch, controller;
};

// The rows of README's arcade controls table (the table after "In the arcade").
std::vector<Row> ArcadeRows(const std::string& readme) {
  std::vector<Row> rows;
  std::istringstream in(readme.substr(readme.find("In the arcade")));
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line.rfind("|", 0) != 0) {
      if (inTable) break;
      continue;
    }
    inTable = true;
    std::vector<std::string> cells;
    std::stringstream cellStream(line.substr(1));
    for (std::string cell; std::getline(cellStream, cell, '|');) {
      const auto first = cell.find_first_not_of(' ');
      const auto last = cell.find_last_not_of(' ');
      cells.push_back(first == std::string::npos ? std::string() : cell.substr(first, last - first + 1));
    }
    if (cells.size() < 4 || cells[0] == "action" || cells[0].starts_with("---")) continue;
    rows.push_back({cells[0], cells[1], cells[2], cells[3]});
  }
  return rows;
}

bool IsThrust(const ControlAction& a) { return a.name.starts_with("thrust"); }

// How the documents write an action's keys: the four thrust actions together as "arrow keys or WASD" (their
// first keys the arrows, their second keys spelt up, left, down, right), every other as its keys joined with "or".
std::string DocumentedKeys(const ControlAction& action) {
  if (!IsThrust(action)) return controls::KeysLabel(action);
  const ControlAction* order[] = {&controls::kThrustUp, &controls::kThrustLeft, &controls::kThrustDown,
                                  &controls::kThrustRight};
  std::string arrows, letters;
  for (const ControlAction* a : order) {
    arrows += controls::KeyLabel(a->keys[0]) + " ";
    letters += controls::KeyLabel(a->keys[1]);
  }
  EXPECT_EQ(arrows, "Up Left Down Right ") << "the first thrust keys are the arrows, as \"arrow keys\" says";
  return "arrow keys or " + letters;
}

class ControlsDocuments : public ::testing::Test {
protected:
  const std::string readme = ReadText(std::filesystem::path(ORBALUNE_SOURCE_DIR) / "README.md");
  const std::string manPage = ReadText(std::filesystem::path(ORBALUNE_SOURCE_DIR) / "dist" / "orbalune.6.in");
  const std::vector<Row> rows = ArcadeRows(readme);
};

TEST_F(ControlsDocuments, ReadmeWritesEachActionsKeysAndControllerInputOnOneRow) {
  ASSERT_GE(rows.size(), 4u) << "README's arcade controls table was not found";
  for (const ControlAction& action : controls::kArcade) {
    SCOPED_TRACE(std::string(action.name));
    const std::string keys = DocumentedKeys(action);
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return HasWords(r.keyboard, keys); });
    if (row == rows.end()) {
      ADD_FAILURE() << "no row of README's arcade table gives the keys \"" << keys << "\"";
      continue;
    }
    const std::string pad(controls::PadLabel(action.pad));
    if (pad.empty()) {
      EXPECT_EQ(row->controller, "") << row->action;
    } else {
      EXPECT_TRUE(HasWords(row->controller, pad)) << row->action << ": \"" << row->controller << "\" lacks " << pad;
    }
    if (!action.button.empty()) {
      EXPECT_TRUE(HasWords(row->keyboard, "the button") ||
                  HasWords(row->keyboard, "\"" + std::string(action.button) + "\""))
          << row->action << ": the on-screen button is not mentioned";
    }
  }
}

TEST_F(ControlsDocuments, ReadmeNamesNoArcadeKeyTheTableLacks) {
  std::set<std::string> known;
  for (const ControlAction& action : controls::kArcade)
    for (engine::KeyCode key : action.keys)
      if (key != engine::KeyCode::None) known.insert(controls::KeyLabel(key));
  for (const Row& row : rows) {
    // Key names are a capital letter or a digit alone, a run of capitals ("WASD": each a key) or a named key.
    std::string word;
    const auto check = [&] {
      const bool capitals = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) != 0;
      });
      if (word.size() == 1 && std::isdigit(static_cast<unsigned char>(word[0]))) {
        EXPECT_TRUE(known.count(word)) << row.action << ": key " << word;
      } else if (capitals) {
        for (char c : word) EXPECT_TRUE(known.count(std::string(1, c))) << row.action << ": key " << c;
      } else if (word == "Escape" || word == "Space" || word == "Return" || word == "Tab") {
        EXPECT_TRUE(known.count(word)) << row.action << ": key " << word;
      }
      word.clear();
    };
    for (char c : row.keyboard + " ") {
      if (IsWordChar(c))
        word += c;
      else
        check();
    }
  }
}

TEST_F(ControlsDocuments, TheManPageWritesEachActionsKeys) {
  ASSERT_FALSE(manPage.empty());
  const std::string controlsSection = manPage.substr(manPage.find(".SH CONTROLS"));
  for (const ControlAction& action : controls::kArcade) {
    SCOPED_TRACE(std::string(action.name));
    EXPECT_TRUE(HasWords(controlsSection, DocumentedKeys(action)));
    // The man page names the two triggers together ("its triggers pull and push").
    const bool trigger =
        action.pad == PadInput::leftTriggerOrShoulder || action.pad == PadInput::rightTriggerOrShoulder;
    if (action.pad != PadInput::none) {
      EXPECT_TRUE(HasWords(controlsSection, trigger ? "triggers" : std::string(controls::PadLabel(action.pad))));
    }
  }
}

TEST(Controls, KeysAreWrittenAsTheButtonsShowThem) {
  EXPECT_EQ(controls::KeyLabel(engine::KeyCode::Alpha1), "1");
  EXPECT_EQ(controls::KeyLabel(engine::KeyCode::UpArrow), "Up");
  EXPECT_EQ(controls::KeysLabel(controls::kPull), "Q or 1");
  EXPECT_EQ(controls::KeysLabel(controls::kOption), "Escape");
}

} // namespace
