#pragma once
// Promoting the maker's other titles: the catalogue of titles (data, read at start-up), the rules that choose
// which titles the icons show and which store page a title opens, the small control file downloaded from the
// maker's site that names the title pushed now, and the downloads of the titles' large pictures into the cache
// folder. The shipped catalogue holds no titles (this game has no siblings yet): the icon rows and the single
// button then hide themselves, and nothing is ever downloaded.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/ImageCodec.h"

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// A table kept in the order it was written, looked up by its first column.
template <typename T> struct KeyedTable {
  std::vector<std::pair<std::string, T>> rows;
  const T* Find(std::string_view key) const {
    for (const auto& [k, v] : rows)
      if (k == key) return &v;
    return nullptr;
  }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  void Remove(std::string_view key) {
    std::erase_if(rows, [&](const auto& row) { return row.first == key; });
  }
  size_t size() const { return rows.size(); }
};

// The control file the maker publishes: the title to put first, titles whose store link gets ".r", titles never
// to show.
struct ExternalFile {
  std::string promote;
  std::vector<std::string> renew;
  std::vector<std::string> remove;

  static constexpr size_t kMaxBytes = 64 * 1024;
  static constexpr size_t kMaxEntries = 256;
  // Reads the control file; none (with why) when it is not JSON, too large, or a field has the wrong type. Fields
  // it does not know are ignored; keys that are not catalogue-shaped words are dropped.
  static std::optional<ExternalFile> Parse(std::string_view text, std::string& why);
};

class PromoteLink {
public:
  // The run's tables (held by its Runtime; a new run starts with none).
  // Column of gameLink that holds the package id.
  static int& linkIndex();
  // key -> 0 the large picture's name (without extension), 1 a store id, 2 the package id, 3 a second store id.
  static KeyedTable<std::array<std::string, 4>>& gameLink();
  // key -> package id, to recognise the running title.
  static KeyedTable<std::string>& gameKey();
  // package id -> key, for the maker's package ids the rule of gameKey does not match.
  static KeyedTable<std::string>& special();
  // key -> description in English, traditional and simplified Chinese (the promotion panel's title).
  static KeyedTable<std::array<std::string, 3>>& gameTitle();
  // The single button's rows: key and package id.
  static std::vector<std::array<std::string, 2>>& otherGames();

  // Reads the catalogue (a JSON file: see assets/settings/promotion.json) into the tables, replacing them. A file
  // that cannot be read leaves them empty with one log line; a row with a field of the wrong shape (a picture name
  // that is not a plain file name, a package id with other characters) is left out with a log line.
  static bool LoadCatalogue(const std::filesystem::path& file);
  // The catalogue the settings name ("promotion.catalogue", a path; relative ones are inside the assets folder).
  static std::filesystem::path CatalogueFile();
  // Once at start-up: linkIndex = 2 and the running title (found from packageId) taken out of gameLink.
  static void Initial(std::string_view packageId);
  static std::string FindCurrentGame(std::string_view packageId);
  // The keys the icons show, count of them: see the rules in Promotion.cpp.
  static std::vector<std::string> DrawIcons(int count);
  static std::string GetLargeImage(std::string_view key);
  static std::string GetFullLargeImage(std::string_view key) {
    const std::string name = GetLargeImage(key);
    return name.empty() ? name : name + ".jpg";
  }
  static std::string GetLink(std::string_view key);
  static void OpenGameLinkUsingName(std::string_view key);
  static void Clear();

  // A catalogue key: a lower-camel-case word of at most 64 letters and digits.
  static bool IsKey(std::string_view text);
  // A picture name: letters, digits, '_' and '-', 1 to 64 of them (never a path).
  static bool IsPictureName(std::string_view text);
};

class PromoteCurrent {
public:
  // The run's control-file state (held by its Runtime): the address, the file's name, the pushed title, the file
  // read and the count of asks since the last fetch.
  static std::string& promoteUrl();
  static std::string& promoteFile();
  static std::string& promoteName();
  static std::optional<ExternalFile>& data();
  static int& appPromoteTimes();

  // The pushed title's key while it is favoured, else empty (and the control file fetched again while under the
  // limit of requests).
  static std::string GetPromoteName();
  // Reads the downloaded control file from "CurrentPromote" (then deletes it); a file that cannot be read counts as
  // none.
  static void GotFile();
  static std::filesystem::path FilePath();
  static void Reset();
};

// The picture a promotion shows: a JPEG of at most 4096 x 4096 with no more scans than a real picture has. The
// download checks the header alone (AcceptJpeg, nothing decoded); the picture is decoded when shown, within the same
// limits.
engine::DecodeLimits PictureLimits();
bool AcceptJpeg(const std::string& body, std::string& why);

class Download {
public:
  // The pictures' address of the run (from the settings, at start-up).
  static std::string& urlPath();
  static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;

  static std::filesystem::path ImageFolder();   // "PromoteImage" in the cache folder
  static std::filesystem::path CurrentFolder(); // "CurrentPromote" in the cache folder
  // Creates both folders if missing.
  static void Initial();
  // The picture name's file inside "PromoteImage"; empty when the name is not a plain picture name.
  static std::filesystem::path Filepath(std::string_view fileName);
  static bool IsFileExist(std::string_view fileName);
  // Downloads each named picture (NAME.jpg) that is not there yet and was not refused in this run, one after another.
  static void GetFiles(const std::vector<std::string>& names);
  // A picture refused (by its download's check, or because it did not decode) is not fetched again in this run.
  static void Refuse(std::string_view fileName);
  static bool IsRefused(std::string_view fileName);
  static void ForgetRefusals();
};

// Runs the downloads: a behaviour on an object that survives scene changes, polling the HTTP worker every frame.
class DownloadClient : public engine::Behaviour {
public:
  static constexpr const char* kObjectName = "DownloadClient";
  static DownloadClient& share();
  static bool exists();

  // Downloads addresses[i] into files[i], one after another, as a timed routine.
  void StartDownload(std::vector<std::string> addresses, std::vector<std::filesystem::path> files);
  // Fetches the control file and reads it when it arrived.
  void DownloadCurrentExternalFile();
  // Downloads queued or running.
  size_t Pending() const { return pending_; }

  void Update() override;
  void OnDestroy() override;

private:
  engine::Routine RunDownloads(std::vector<std::string> addresses, std::vector<std::filesystem::path> files);
  std::set<std::filesystem::path> inFlight_;
  size_t pending_ = 0;
  bool fetchingControl_ = false;
};

} // namespace game
