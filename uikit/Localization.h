#pragma once
// Texts by key in the three languages of the game. The table in assets/i18n/strings.json gives the Traditional and
// Simplified Chinese texts of every key; assets/i18n/english.json gives the English wording of the keys whose
// English is not the key itself (a key without one reads as the key). Labels that show a key follow a
// change of language at once (UILocalize).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace uikit {

class Localization {
public:
  // The language names as the game stores them.
  static constexpr const char* kEnglish = "English";
  static constexpr const char* kChineseT = "Chinese-T";
  static constexpr const char* kChineseS = "Chinese-S";

  // Loads the table (a JSON object: "strings": { key: [traditional, simplified], ... }). Errors name the file and
  // the entry; a bad file leaves the table empty and every key reads as its English text.
  // Loading a table forgets the English wording read before.
  static bool Load(const std::string& path);
  // Loads English wording (a JSON object: "english": { key: text, ... }) on top of the loaded table. Errors name the
  // file and the entry; an entry whose key the table lacks is logged and skipped.
  static bool LoadEnglish(const std::string& path);
  // Loads assets/i18n/strings.json and assets/i18n/english.json from the assets folder of engine::Settings.
  static bool LoadDefault();
  static const std::string& language();
  // Sets the current language ("English", "Chinese-T", "Chinese-S"; anything else reads as English) and tells
  // every listener.
  static void SetLanguage(std::string_view language);
  // The text of key in the current language; the key when it has no translation.
  static std::string Get(std::string_view key);
  // The text of key in a given language.
  static std::string Get(std::string_view key, std::string_view language);
  static bool Has(std::string_view key);
  static std::vector<std::string> Keys();
  // Replaces "{0}", "{1}" ... with the arguments.
  static std::string Format(std::string_view pattern, const std::vector<std::string>& args);

  using Listener = std::function<void()>;
  // Registers a callback for language changes; returns an id for RemoveListener.
  static int AddListener(Listener l);
  static void RemoveListener(int id);
};

} // namespace uikit
