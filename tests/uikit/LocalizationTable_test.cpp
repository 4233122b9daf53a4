// The shipped localisation table: it loads, every English key has a Traditional and a Simplified Chinese text that
// keep its placeholders and line breaks, each text is written in its own script, the UI font draws every character
// of it, and every key that the game's code passes literally to the localisation has an entry.
#include "uikit/Font.h"
#include "uikit/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
using nlohmann::json;
using uikit::Localization;

const std::filesystem::path kSource = ORBALUNE_SOURCE_DIR;
const std::string kTablePath = (kSource / "assets" / "i18n" / "strings.json").string();

struct Entry {
  std::string key, traditional, simplified;
};

// The table as the file holds it: every key of "strings" in file order (duplicates included), and the entries that
// have the [traditional, simplified] form.
struct ShippedTable {
  json doc;
  std::vector<std::string> keysInFile;
  std::vector<Entry> entries;
  std::vector<std::string> malformed;
};

const ShippedTable& Table() {
  static const ShippedTable table = [] {
    ShippedTable t;
    std::ifstream in(kTablePath);
    EXPECT_TRUE(in) << "cannot open " << kTablePath;
    // Keys of the "strings" object sit at depth 2: the document's object, then "strings".
    json::parser_callback_t collect = [&t](int depth, json::parse_event_t event, json& parsed) {
      if (event == json::parse_event_t::key && depth == 2) t.keysInFile.push_back(parsed.get<std::string>());
      return true;
    };
    try {
      t.doc = json::parse(in, collect);
    } catch (const json::parse_error& e) {
      ADD_FAILURE() << kTablePath << ": " << e.what();
      return t;
    }
    const auto strings = t.doc.find("strings");
    if (strings == t.doc.end() || !strings->is_object()) return t;
    for (const auto& [key, value] : strings->items()) {
      if (value.is_array() && value.size() == 2 && value[0].is_string() && value[1].is_string())
        t.entries.push_back({key, value[0].get<std::string>(), value[1].get<std::string>()});
      else
        t.malformed.push_back(key);
    }
    return t;
  }();
  return table;
}

std::string Shown(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

// Placeholders "{0}", "{1}" ... in order of appearance, and the number of line breaks.
std::pair<std::multiset<std::string>, long> Markers(const std::string& s) {
  static const std::regex placeholder(R"(\{[0-9]+(:[^}]*)?\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return {found, std::count(s.begin(), s.end(), '\n')};
}

std::string Edges(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  const size_t last = s.find_last_not_of(' ');
  if (first == std::string::npos) return "all spaces";
  return std::to_string(first) + " leading, " + std::to_string(s.size() - 1 - last) + " trailing";
}

TEST(LocalizationTable, LoadsWithTwoTranslationsForEveryKey) {
  const ShippedTable& t = Table();
  ASSERT_TRUE(t.doc.is_object());
  EXPECT_EQ(t.doc.value("languages", json()), json::array({"English", "Chinese-T", "Chinese-S"}));
  ASSERT_FALSE(t.entries.empty());
  EXPECT_TRUE(t.malformed.empty()) << "not [traditional, simplified]: " << ::testing::PrintToString(t.malformed);

  std::map<std::string, int> seen;
  for (const auto& k : t.keysInFile) ++seen[k];
  ASSERT_EQ(seen.size(), t.entries.size() + t.malformed.size()) << "keys of the file were not all seen";
  for (const auto& [k, n] : seen) EXPECT_EQ(n, 1) << "\"" << Shown(k) << "\" is in the file " << n << " times";

  for (const Entry& e : t.entries) {
    EXPECT_FALSE(e.key.empty());
    EXPECT_FALSE(e.traditional.empty()) << "\"" << Shown(e.key) << "\" has no Traditional Chinese text";
    EXPECT_FALSE(e.simplified.empty()) << "\"" << Shown(e.key) << "\" has no Simplified Chinese text";
  }

  // The game's own loader reads the same table and gives each text in its language.
  ASSERT_TRUE(Localization::Load(kTablePath));
  EXPECT_EQ(Localization::Keys().size(), t.entries.size());
  for (const Entry& e : t.entries) {
    EXPECT_EQ(Localization::Get(e.key, Localization::kChineseT), e.traditional) << Shown(e.key);
    EXPECT_EQ(Localization::Get(e.key, Localization::kChineseS), e.simplified) << Shown(e.key);
    EXPECT_EQ(Localization::Get(e.key, Localization::kEnglish), e.key);
  }
}

TEST(LocalizationTable, TranslationsKeepPlaceholdersLineBreaksAndEdgeSpaces) {
  for (const Entry& e : Table().entries) {
    const auto english = Markers(e.key);
    for (const auto& [language, text] : {std::pair{"Chinese-T", e.traditional}, std::pair{"Chinese-S", e.simplified}}) {
      const auto translated = Markers(text);
      EXPECT_EQ(translated.first, english.first) << language << " of \"" << Shown(e.key) << "\": placeholders differ";
      EXPECT_EQ(translated.second, english.second) << language << " of \"" << Shown(e.key) << "\": line breaks differ";
      // Texts are joined with numbers and other texts in code; a space lost or added at an edge shows.
      EXPECT_EQ(Edges(text), Edges(e.key)) << language << " of \"" << Shown(e.key) << "\"";
      const std::u32string decoded = uikit::DecodeUtf8(text);
      EXPECT_EQ(decoded.find(U'\uFFFD'), std::u32string::npos)
          << language << " of \"" << Shown(e.key) << "\": bad UTF-8";
    }
  }
}

// A character of one script in the other's text is a slip of conversion (or an English text left in place).
TEST(LocalizationTable, EachTranslationIsWrittenInItsOwnScript) {
  // Pairs whose simplified form is never used in Traditional text and the other way round.
  static const std::u32string traditionalOnly = U"這個們級質體為擊過獲沒設發開關樂載圖請選擇軌環衛態恆帶點誤錯遊戲"
                                                U"資數據換觀讀評語離確購買鍵裡續長對隱進測轉該變視頻務廣獎領贊儲畫積";
  static const std::u32string simplifiedOnly = U"这个们级质体为击过获没设发开关乐载图请选择轨环卫态恒带点误错戏"
                                               U"资数据换观读评语离确购买键续长对隐进测转该变视频务广奖领赞储画积";
  // Texts that stay the same in every language.
  static const std::set<std::string> sameInEveryLanguage = {"GP", "Facebook"};
  for (const Entry& e : Table().entries) {
    for (char32_t c : uikit::DecodeUtf8(e.traditional))
      EXPECT_EQ(simplifiedOnly.find(c), std::u32string::npos)
          << "Traditional text of \"" << Shown(e.key) << "\" has a simplified character: " << e.traditional;
    for (char32_t c : uikit::DecodeUtf8(e.simplified))
      EXPECT_EQ(traditionalOnly.find(c), std::u32string::npos)
          << "Simplified text of \"" << Shown(e.key) << "\" has a traditional character: " << e.simplified;
    if (!sameInEveryLanguage.count(e.key)) {
      EXPECT_NE(e.traditional, e.key) << "\"" << Shown(e.key) << "\" is left in English";
      EXPECT_NE(e.simplified, e.key) << "\"" << Shown(e.key) << "\" is left in English";
    }
  }
}

TEST(LocalizationTable, FontDrawsEveryCharacter) {
  uikit::Font& font = uikit::Font::Get();
  ASSERT_TRUE(font.ok()) << "no font face could be opened";
  for (const Entry& e : Table().entries) {
    for (const std::string& text : {e.traditional, e.simplified}) {
      std::u32string missing;
      for (char32_t c : uikit::DecodeUtf8(text))
        if (c != U'\n' && !font.HasGlyph(c)) missing += c;
      EXPECT_TRUE(missing.empty()) << "\"" << Shown(e.key) << "\" (" << text << "): " << missing.size()
                                   << " character(s) without a glyph";
    }
  }
}

// Keys written literally in the game's code: every text literal inside a localisation lookup (GetString(isOn ?
// "Sound On" : "Sound Off") gives both), keyed labels, menu and button titles, arcade messages shown by key, and the
// key argument of the scene kit's AddLabel / AddButton / AddGPButton.
struct Call {
  // Every text literal inside the parentheses that stands as a whole value (not a piece of a sum, not a
  // std::string(...) part).
  std::vector<std::string> literals;
  std::vector<std::vector<std::string>> args; // per top-level argument, its literals
  std::vector<bool> argIsOneLiteral;          // the argument is a single literal and nothing else
};

// Reads a C++ text literal starting at source[i] == '"'; i ends after the closing quote.
std::string ReadLiteral(const std::string& source, size_t& i) {
  std::string out;
  for (++i; i < source.size() && source[i] != '"'; ++i) {
    if (source[i] == '\\' && i + 1 < source.size()) {
      const char next = source[++i];
      out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      out += source[i];
    }
  }
  ++i;
  return out;
}

// The call whose '(' is at source[open], up to its matching ')'.
Call ReadCall(const std::string& source, size_t open) {
  Call call;
  call.args.emplace_back();
  std::string argText;
  std::vector<std::string> callee; // the word before each open parenthesis
  auto lastNonSpace = [&](size_t from) {
    while (from > 0 && std::isspace(static_cast<unsigned char>(source[from - 1]))) --from;
    return from > 0 ? source[from - 1] : '\0';
  };
  auto nextNonSpace = [&](size_t from) {
    while (from < source.size() && std::isspace(static_cast<unsigned char>(source[from]))) ++from;
    return from < source.size() ? source[from] : '\0';
  };
  int depth = 0;
  for (size_t i = open; i < source.size();) {
    const char c = source[i];
    if (c == '"') {
      const char before = lastNonSpace(i);
      std::string lit = ReadLiteral(source, i);
      const char after = nextNonSpace(i);
      const bool whole = std::string("(?:,").find(before) != std::string::npos && before != '\0' &&
                         std::string("):,").find(after) != std::string::npos && after != '\0' &&
                         (callee.empty() || callee.back() != "string");
      if (whole) call.literals.push_back(lit);
      if (depth == 1) call.args.back().push_back(lit);
      argText += '"';
      continue;
    }
    if (c == '\'' && i + 2 < source.size()) { // a character literal such as '"' or '('
      const size_t close = source.find('\'', source[i + 1] == '\\' ? i + 3 : i + 2);
      i = close == std::string::npos ? source.size() : close + 1;
      argText += 'c';
      continue;
    }
    if (c == '(' || c == '{' || c == '[') {
      ++depth;
      size_t w = i;
      while (w > 0 && (std::isalnum(static_cast<unsigned char>(source[w - 1])) || source[w - 1] == '_')) --w;
      callee.push_back(source.substr(w, i - w));
    }
    if (c == ')' || c == '}' || c == ']') {
      --depth;
      if (!callee.empty()) callee.pop_back();
    }
    if (depth == 0) break;
    if (depth == 1 && c == ',') {
      call.argIsOneLiteral.push_back(argText == "\"");
      call.args.emplace_back();
      argText.clear();
    } else if (!(depth == 1 && c == '(' && i == open) && !std::isspace(static_cast<unsigned char>(c))) {
      argText += c;
    }
    ++i;
  }
  call.argIsOneLiteral.push_back(argText == "\"");
  return call;
}

std::map<std::string, std::string> KeysInCode() {
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::map<std::string, std::string> keys; // key -> file where it was first seen
  for (const char* folder : {"game", "uikit", "app"}) {
    if (!std::filesystem::exists(kSource / folder)) continue;
    for (const auto& file : std::filesystem::recursive_directory_iterator(kSource / folder)) {
      const auto ext = file.path().extension();
      if (!file.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(file.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      const std::string where = std::filesystem::relative(file.path(), kSource).string();
      auto add = [&](const std::string& key) {
        if (!key.empty()) keys.emplace(key, where);
      };
      for (const std::string name : {"Get", "GetString", "SetKey", "ConfigTitle", "SetTitle", "ShowText", "ShowMessage",
                                     "AddLabel", "AddButton", "AddGPButton"}) {
        for (size_t at = source.find(name); at != std::string::npos; at = source.find(name, at + 1)) {
          size_t open = at + name.size();
          if ((at > 0 && isWord(source[at - 1])) || open >= source.size() || isWord(source[open])) continue;
          while (open < source.size() && std::isspace(static_cast<unsigned char>(source[open]))) ++open;
          if (open >= source.size() || source[open] != '(') continue;
          const std::string before = source.substr(at >= 20 ? at - 20 : 0, at >= 20 ? 20 : at);
          auto scopedBy = [&](const std::string& scope) {
            return before.size() >= scope.size() &&
                   before.compare(before.size() - scope.size(), scope.size(), scope) == 0;
          };
          const Call call = ReadCall(source, open);
          if (name == "Get") {
            if (scopedBy("Localization::") && !call.args.empty())
              for (const auto& lit : call.args.front()) add(lit); // the key; a second argument is a language
          } else if (name == "GetString" || name == "SetKey" || name == "ConfigTitle" || name == "SetTitle") {
            if (scopedBy("Settings::") || scopedBy("Prefs::")) continue; // setting and preference names
            for (const auto& lit : call.literals) add(lit);
          } else if (name == "ShowText" || name == "ShowMessage") {
            if (!call.argIsOneLiteral.empty() && call.argIsOneLiteral.front()) add(call.args.front().front());
          } else if (call.args.size() >= 3 && call.argIsOneLiteral[2]) { // Add...(parent, name, key, ...)
            add(call.args[2].front());
          }
        }
      }
    }
  }
  return keys;
}

TEST(LocalizationTable, HoldsEveryKeyTheCodeUses) {
  std::set<std::string> table;
  for (const Entry& e : Table().entries) table.insert(e.key);
  const auto keys = KeysInCode();
  // The scan must see the keys the title and the option menu are known to use, or it checks nothing.
  ASSERT_TRUE(keys.count("Press to start") && keys.count("Sound Off") && keys.count("Quit Game?") &&
              keys.count("Press {0} more times\nto confirm Clear"))
      << "the source scan found " << keys.size() << " keys";
  for (const auto& [key, where] : keys)
    EXPECT_TRUE(table.count(key)) << "\"" << Shown(key) << "\" (" << where << ") has no translation";
}

} // namespace

// The English wording of keys that do not read well as English: each names a key of the table, keeps its
// placeholders, line breaks and edge spaces (texts are joined with numbers in code), reads differently from its key,
// and is what the game shows in English once both files are loaded; a key without a wording shows as itself.
TEST(LocalizationTable, EnglishWordingKeepsTheKeysAndTheirMarkers) {
  const std::string englishPath = (kSource / "assets" / "i18n" / "english.json").string();
  std::ifstream in(englishPath);
  ASSERT_TRUE(in) << "cannot open " << englishPath;
  const json doc = json::parse(in);
  ASSERT_TRUE(doc.contains("english") && doc["english"].is_object());
  std::set<std::string> keys;
  for (const Entry& e : Table().entries) keys.insert(e.key);
  ASSERT_TRUE(Localization::Load(kTablePath));
  ASSERT_TRUE(Localization::LoadEnglish(englishPath));
  int worded = 0;
  for (const auto& [key, value] : doc["english"].items()) {
    ASSERT_TRUE(value.is_string()) << Shown(key);
    const std::string text = value.get<std::string>();
    EXPECT_TRUE(keys.count(key)) << "\"" << Shown(key) << "\" is not a key of the table";
    EXPECT_NE(text, key) << "\"" << Shown(key) << "\" is worded as its key";
    EXPECT_EQ(Markers(text), Markers(key)) << "\"" << Shown(key) << "\": placeholders or line breaks differ";
    EXPECT_EQ(Edges(text), Edges(key)) << "\"" << Shown(key) << "\"";
    EXPECT_EQ(Localization::Get(key, Localization::kEnglish), text);
    EXPECT_NE(Localization::Get(key, Localization::kChineseT), text) << "the Chinese tables stay";
    ++worded;
  }
  EXPECT_GT(worded, 0);
  EXPECT_EQ(Localization::Get("Orbit", Localization::kEnglish), "Orbit") << "a key without a wording is its text";
  // A table loaded alone forgets the wording read before.
  ASSERT_TRUE(Localization::Load(kTablePath));
  EXPECT_EQ(Localization::Get("Waiting you transform to Rock Planet", Localization::kEnglish),
            "Waiting you transform to Rock Planet");
  Localization::LoadDefault();
}

// A damaged English wording file costs only its bad entries: a key the table lacks and a value that is not a text
// are skipped, the good entries load; a missing or unreadable file loads nothing and keys read as themselves.
TEST(LocalizationTable, BadEnglishWordingEntriesAreSkipped) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "orbalune-english-test.json";
  std::ofstream(file) << R"({"english": {"Waiting to form planet": "Waiting to form a planet",
                                         "No such key": "Nothing", "Stopped growing": 3}})";
  ASSERT_TRUE(Localization::Load(kTablePath));
  EXPECT_TRUE(Localization::LoadEnglish(file.string()));
  EXPECT_EQ(Localization::Get("Waiting to form planet", Localization::kEnglish), "Waiting to form a planet");
  EXPECT_EQ(Localization::Get("Stopped growing", Localization::kEnglish), "Stopped growing");
  EXPECT_EQ(Localization::Get("No such key", Localization::kEnglish), "No such key");
  std::ofstream(file) << "{ not json";
  ASSERT_TRUE(Localization::Load(kTablePath));
  EXPECT_FALSE(Localization::LoadEnglish(file.string()));
  EXPECT_FALSE(Localization::LoadEnglish((file.string() + ".missing")));
  EXPECT_EQ(Localization::Get("Waiting to form planet", Localization::kEnglish), "Waiting to form planet");
  std::filesystem::remove(file);
  Localization::LoadDefault();
}
