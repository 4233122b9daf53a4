/*
 * Keeps the promotion's run-wide state and moves titles from the catalogue to the icons, links and
 * pictures. LoadCatalogue fills the tables and Initial then takes the running title out; the order
 * matters, because loading again would bring that title back. DrawIcons picks keys and, through
 * GetPromoteName, may have DownloadClient fetch the control file, which GotFile turns into the
 * data that DrawIcons and GetLink consult. Picture names go through Download::GetFiles, which
 * checks them, to DownloadClient, which fetches them one by one and records refusals. The tables,
 * refusals and client reference all sit in one PromotionTables held by the current Runtime.
 */
#include "game/services/Promotion.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/HttpClient.h"
#include "game/services/LinkOpener.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>

namespace game {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr size_t kMaxCatalogueBytes = 1024 * 1024;
constexpr size_t kMaxDescription = 300;

// The JSON object in text; false (with why) when it is not JSON or not an object.
bool ParseObject(std::string_view text, json& doc, std::string& why) {
  try {
    // The null argument means no parser callback, and false makes a syntax error come back as a
    // discarded value instead of an exception, which is why is_discarded is tested below.
    doc = json::parse(text.begin(), text.end(), nullptr, false);
  } catch (const json::exception& e) { // numbers out of range and the like
    why = e.what();
    return false;
  }
  if (doc.is_discarded()) {
    why = "not JSON";
    return false;
  }
  if (!doc.is_object()) {
    why = "not a JSON object";
    return false;
  }
  return true;
}

// Returns a pointer into object, not a copy, so it is valid only while the parsed document lives.
// A field of another type gives null just like a missing one: a numeric "storeId" is treated as
// absent.
const std::string* Text(const json& object, const char* field) {
  auto it = object.find(field);
  return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

} // namespace

// A field of the wrong type refuses the whole file, while a text that is merely not a key is
// dropped without a word. For example, promote "Big-Title" with remove ["oneGame", "x y"] parses
// to an empty promote and a remove list holding only "oneGame". A null field counts as missing.
std::optional<ExternalFile> ExternalFile::Parse(std::string_view text, std::string& why) {
  if (text.size() > kMaxBytes) {
    why = "larger than " + std::to_string(kMaxBytes) + " bytes";
    return std::nullopt;
  }
  json parsed;
  if (!ParseObject(text, parsed, why)) return std::nullopt;
  const json* doc = &parsed;
  ExternalFile file;
  if (auto it = doc->find("promote"); it != doc->end() && !it->is_null()) {
    if (!it->is_string()) {
      why = "\"promote\" is not a text";
      return std::nullopt;
    }
    const std::string& key = it->get_ref<const std::string&>();
    if (PromoteLink::IsKey(key)) file.promote = key;
  }
  // Both lists follow the same rules, so each field name is paired with the vector it fills.
  // Entries land in the local file, so a failure halfway through hands nothing partial to the
  // caller.
  for (auto [field, list] : {std::pair{"renew", &file.renew}, std::pair{"remove", &file.remove}}) {
    auto it = doc->find(field);
    if (it == doc->end() || it->is_null()) continue;
    if (!it->is_array()) {
      why = std::string("\"") + field + "\" is not a list";
      return std::nullopt;
    }
    // Counted before the entries are looked at, so dropped ones count too: 256 entries pass, 257
    // refuse the file.
    if (it->size() > kMaxEntries) {
      why = std::string("\"") + field + "\" has more than " + std::to_string(kMaxEntries) + " entries";
      return std::nullopt;
    }
    for (const json& entry : *it) {
      if (!entry.is_string()) {
        why = std::string("\"") + field + "\" holds something that is not a text";
        return std::nullopt;
      }
      if (PromoteLink::IsKey(entry.get_ref<const std::string&>())) list->push_back(entry.get<std::string>());
    }
  }
  return file;
}

bool PromoteLink::IsKey(std::string_view text) {
  // The first character must be a lowercase letter, so "tile2" is a key and "2tiles" or "Tile" is
  // not. The cast to unsigned char is needed because the cctype functions are undefined for
  // negative char values, which UTF-8 bytes can be.
  if (text.empty() || text.size() > 64 || !std::islower(static_cast<unsigned char>(text[0]))) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

namespace {
// The promotion's state of the run: the catalogue's tables, the control file and the refused pictures.
struct PromotionTables {
  int linkIndex = 2;
  KeyedTable<std::array<std::string, 4>> gameLink;
  KeyedTable<std::string> gameKey;
  KeyedTable<std::string> special;
  KeyedTable<std::array<std::string, 3>> gameTitle;
  std::vector<std::array<std::string, 2>> otherGames;
  std::string promoteUrl;
  std::string promoteFile = "external_v2.json";
  std::string promoteName;
  std::optional<ExternalFile> data;
  int appPromoteTimes = 0;
  std::string urlPath;
  // The transparent comparator std::less<> lets IsRefused look up a string_view without building a
  // string.
  std::set<std::string, std::less<>> refused;
  engine::Ref<DownloadClient> client; // the downloader, made on first access
};
// Looked up afresh on each call, so the accessors below follow whichever Runtime is current. A
// reference taken from them should not be kept across a change of run.
PromotionTables& Tables() { return engine::Runtime::Current().State<PromotionTables>(); }
} // namespace

int& PromoteLink::linkIndex() { return Tables().linkIndex; }
KeyedTable<std::array<std::string, 4>>& PromoteLink::gameLink() { return Tables().gameLink; }
KeyedTable<std::string>& PromoteLink::gameKey() { return Tables().gameKey; }
KeyedTable<std::string>& PromoteLink::special() { return Tables().special; }
KeyedTable<std::array<std::string, 3>>& PromoteLink::gameTitle() { return Tables().gameTitle; }
std::vector<std::array<std::string, 2>>& PromoteLink::otherGames() { return Tables().otherGames; }
std::string& PromoteCurrent::promoteUrl() { return Tables().promoteUrl; }
std::string& PromoteCurrent::promoteFile() { return Tables().promoteFile; }
std::string& PromoteCurrent::promoteName() { return Tables().promoteName; }
std::optional<ExternalFile>& PromoteCurrent::data() { return Tables().data; }
int& PromoteCurrent::appPromoteTimes() { return Tables().appPromoteTimes; }
std::string& Download::urlPath() { return Tables().urlPath; }

// Wider than IsKey: capitals, a leading digit, '_' and '-' are allowed. A dot is not, so callers
// must strip the extension before asking.
bool PromoteLink::IsPictureName(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// Empties the catalogue's tables only; the control file's state, the addresses and the refused
// pictures stay.
void PromoteLink::Clear() {
  gameLink() = {};
  gameKey() = {};
  special() = {};
  gameTitle() = {};
  otherGames().clear();
  linkIndex() = 2;
}

fs::path PromoteLink::CatalogueFile() {
  fs::path file = engine::Settings::GetString("promotion.catalogue", "settings/promotion.json");
  return file.is_absolute() ? file : engine::Settings::AssetsDir() / file;
}

bool PromoteLink::LoadCatalogue(const fs::path& file) {
  // Cleared before reading, so a failed load leaves no titles from an earlier catalogue behind.
  Clear();
  std::string text, why;
  json parsed;
  if (!engine::Paths::ReadFile(file, text, kMaxCatalogueBytes, &why) || !ParseObject(text, parsed, why)) {
    engine::Log::Warning("promotion: the catalogue {} is not usable ({}); no titles are promoted", file.string(), why);
    return false;
  }
  const json* doc = &parsed;
  int skipped = 0;
  auto skip = [&](size_t row, std::string_view reason) {
    // Only the first five reasons are logged, but all are counted: with eight bad titles the log
    // gets five lines and then the total of 8.
    if (++skipped <= 5) engine::Log::Warning("promotion: {}: title {} left out: {}", file.string(), row, reason);
  };
  const auto titles = doc->find("titles");
  if (titles != doc->end() && titles->is_array()) {
    for (size_t i = 0; i < titles->size(); ++i) {
      const json& t = (*titles)[i];
      if (!t.is_object()) {
        skip(i, "not an object");
        continue;
      }
      const std::string *key = Text(t, "key"), *image = Text(t, "image"), *package = Text(t, "package");
      if (!key || !IsKey(*key)) {
        skip(i, "its key is not a lower-camel-case word");
      } else if (gameLink().Contains(*key)) {
        // The first title with a key wins. Keys in gameLink stay unique this way, which DrawIcons
        // needs to avoid showing a title twice.
        skip(i, "its key is taken by an earlier title");
      } else if (!image || !IsPictureName(*image)) {
        skip(i, "its picture name is not a plain file name");
      } else if (!package || !LinkOpener::IsSafePackageId(*package)) {
        skip(i, "its package id is not a store id");
      } else {
        const std::string* store = Text(t, "storeId");
        const std::string* store2 = Text(t, "storeId2");
        // The order of the columns is a contract: GetLargeImage reads column 0 and GetLink reads
        // the column linkIndex names, 2 being the package id. Missing store ids are stored as
        // empty texts.
        gameLink().rows.push_back({*key, {*image, store ? *store : "", *package, store2 ? *store2 : ""}});
        const std::string* running = Text(t, "gameKey");
        // Without its own "gameKey" a title is recognised by its package id.
        gameKey().rows.push_back({*key, running ? *running : *package});
        std::array<std::string, 3> descriptions;
        const char* fields[3] = {"en", "zh-Hant", "zh-Hans"};
        for (size_t l = 0; l < 3; ++l) {
          const std::string* d = Text(t, fields[l]);
          descriptions[l] = d ? d->substr(0, kMaxDescription) : "";
          // A missing or empty translation falls back to English. This works because English is
          // index 0 and is filled first; a title with only "en" shows that text in all three
          // languages.
          if (descriptions[l].empty()) descriptions[l] = descriptions[0];
        }
        gameTitle().rows.push_back({*key, descriptions});
      }
    }
  }
  if (auto it = doc->find("special"); it != doc->end() && it->is_object())
    for (const auto& [package, key] : it->items())
      if (key.is_string() && IsKey(key.get_ref<const std::string&>()) && LinkOpener::IsSafePackageId(package))
        special().rows.push_back({package, key.get<std::string>()});
  if (auto it = doc->find("otherGames"); it != doc->end() && it->is_array())
    for (const json& row : *it) {
      const std::string *key = row.is_object() ? Text(row, "key") : nullptr,
                        *package = row.is_object() ? Text(row, "package") : nullptr;
      if (key && IsKey(*key) && package && LinkOpener::IsSafePackageId(*package))
        otherGames().push_back({*key, *package});
    }
  if (skipped > 5) engine::Log::Warning("promotion: {}: {} titles left out in all", file.string(), skipped);
  // True means the file was a readable JSON object, not that it held titles: "{}" loads
  // successfully with empty tables.
  return true;
}

std::string PromoteLink::FindCurrentGame(std::string_view packageId) {
  // The exact match comes first, so a "special" row overrides the looser search below.
  if (const std::string* key = special().Find(packageId)) return *key;
  // Matches when the stored id occurs anywhere in packageId, so "com.example.tile" also recognises
  // "com.example.tile.hd". The first matching row in catalogue order wins. Empty ids are passed
  // over because an empty text is found in every string and would claim any package.
  for (const auto& [key, package] : gameKey().rows)
    if (!package.empty() && packageId.find(package) != std::string_view::npos) return key;
  return {};
}

// Removes the running title from gameLink alone, which is enough to keep it out of DrawIcons,
// GetLink and GetLargeImage. Its gameKey row stays, so FindCurrentGame still recognises it
// afterwards.
void PromoteLink::Initial(std::string_view packageId) {
  linkIndex() = 2;
  const std::string running = FindCurrentGame(packageId);
  if (!running.empty()) gameLink().Remove(running);
  gameLink().Remove("orbalune"); // this game's own key, whatever its package id
  PromoteCurrent::promoteUrl() = engine::Settings::GetString("promotion.promoteUrl");
  Download::urlPath() = engine::Settings::GetString("promotion.imageUrl");
}

std::vector<std::string> PromoteLink::DrawIcons(int count) {
  std::vector<std::string> candidates;
  for (const auto& row : gameLink().rows) candidates.push_back(row.first);
  // With fewer titles than icons there is nothing to choose, so all are returned in catalogue
  // order. This happens before GetPromoteName, so such a draw neither counts as an ask nor starts
  // a fetch.
  if (static_cast<int>(candidates.size()) < count) return candidates;
  std::vector<std::string> result;
  // The pushed title first: asked before the removals, so a pushed title listed in "remove" still leads.
  const std::string pushed = PromoteCurrent::GetPromoteName();
  if (auto it = std::find(candidates.begin(), candidates.end(), pushed); !pushed.empty() && it != candidates.end()) {
    result.push_back(pushed);
    candidates.erase(it);
  }
  if (PromoteCurrent::data())
    for (const std::string& removed : PromoteCurrent::data()->remove) std::erase(candidates, removed);
  // When the removals leave too few titles, fewer icons are filled.
  while (static_cast<int>(result.size()) < count && !candidates.empty()) {
    const int i = engine::Random::Range(0, static_cast<int>(candidates.size()));
    result.push_back(candidates[static_cast<size_t>(i)]);
    // A drawn title leaves the pool, so it cannot be drawn twice. With count 3 and a pushed title
    // among five, one place is already filled and two more are drawn from the other four, less any
    // removed.
    candidates.erase(candidates.begin() + i);
  }
  return result;
}

// An unknown key gives an empty name, which GetFullLargeImage passes on as empty rather than as a
// bare ".jpg".
std::string PromoteLink::GetLargeImage(std::string_view key) {
  const auto* row = gameLink().Find(key);
  return row ? (*row)[0] : std::string();
}

std::string PromoteLink::GetLink(std::string_view key) {
  const auto* row = gameLink().Find(key);
  if (!row || linkIndex() < 0 || linkIndex() > 3) return {};
  std::string link = (*row)[static_cast<size_t>(linkIndex())];
  // Returned before the suffix is added, so a missing id never turns into the link ".r".
  if (link.empty()) return link;
  if (PromoteCurrent::data()) {
    const auto& renew = PromoteCurrent::data()->renew;
    // A title listed in "renew" opens a changed id: "com.example.tile" becomes
    // "com.example.tile.r".
    if (std::find(renew.begin(), renew.end(), key) != renew.end()) link += ".r";
  }
  return link;
}

// A key without a link, such as an unknown one or the running title's, opens the list of all other
// games instead.
void PromoteLink::OpenGameLinkUsingName(std::string_view key) {
  const std::string link = GetLink(key);
  if (!link.empty()) {
    DeviceCallManager::share().OpenOtherGameLink(link);
  } else {
    DeviceCallManager::share().OpenAllOtherGameLinks();
  }
}

// Not a plain getter: each call counts as an ask. While no title is pushed, each ask requests the
// control file and sets the counter back to 0. Once a name has arrived, asks 1 to 9 return it and
// the tenth and later ones return empty.
std::string PromoteCurrent::GetPromoteName() {
  ++appPromoteTimes();
  if (appPromoteTimes() < 10) {
    if (!promoteName().empty()) return promoteName();
    DownloadClient::share().DownloadCurrentExternalFile();
    appPromoteTimes() = 0;
    return {};
  }
  if (appPromoteTimes() >= 31) promoteName().clear();
  return {};
}

fs::path PromoteCurrent::FilePath() { return Download::CurrentFolder() / promoteFile(); }

void PromoteCurrent::GotFile() {
  const fs::path file = FilePath();
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::string text, why;
  // Dropped before reading, so an unusable new file leaves no data rather than the old lists. If
  // no file exists, the return above keeps the old data.
  data().reset();
  if (engine::Paths::ReadFile(file, text, ExternalFile::kMaxBytes, &why)) data() = ExternalFile::Parse(text, why);
  if (data()) {
    // A file without a pushed title still replaces the lists but leaves promoteName as it was.
    if (!data()->promote.empty()) promoteName() = data()->promote;
  } else {
    engine::Log::Warning("promotion: the control file {} is not usable ({})", file.string(), why);
  }
  fs::remove(file, ec);
}

// Setting the counter to zero also lets GetPromoteName return names and request the control file
// again.
void PromoteCurrent::Reset() {
  promoteName().clear();
  data().reset();
  appPromoteTimes() = 0;
}

fs::path Download::ImageFolder() { return engine::Paths::TemporaryCachePath() / "PromoteImage"; }
fs::path Download::CurrentFolder() { return engine::Paths::TemporaryCachePath() / "CurrentPromote"; }

void Download::Initial() {
  std::error_code ec;
  fs::create_directories(ImageFolder(), ec);
  fs::create_directories(CurrentFolder(), ec);
}

fs::path Download::Filepath(std::string_view fileName) {
  // Only NAME.jpg with a plain picture name: never a path, so a file can only land inside the folder.
  constexpr std::string_view kExt = ".jpg";
  // The "<=" also turns away a bare ".jpg", whose name part would be empty.
  if (fileName.size() <= kExt.size() || !fileName.ends_with(kExt)) return {};
  if (!PromoteLink::IsPictureName(fileName.substr(0, fileName.size() - kExt.size()))) return {};
  const fs::path folder = ImageFolder();
  fs::path file = (folder / std::string(fileName)).lexically_normal();
  if (file.parent_path() != folder.lexically_normal()) return {};
  return file;
}

// A name Filepath rejects, a folder and a file system error all count as not there.
bool Download::IsFileExist(std::string_view fileName) {
  const fs::path file = Filepath(fileName);
  std::error_code ec;
  return !file.empty() && fs::is_regular_file(file, ec);
}

engine::DecodeLimits PictureLimits() {
  engine::DecodeLimits limits;
  limits.maxSide = 4096;
  return limits;
}

bool AcceptJpeg(const std::string& body, std::string& why) {
  // A JPEG starts with the bytes FF D8. The size is tested first so the indexing stays inside the
  // body, and the casts are needed because a signed char holding FF would compare as -1.
  if (body.size() < 3 || static_cast<unsigned char>(body[0]) != 0xFF || static_cast<unsigned char>(body[1]) != 0xD8) {
    why = "not a JPEG picture";
    return false;
  }
  engine::ImageHeader header;
  return engine::ImageCodec::ReadHeader(body, header, why) &&
         engine::ImageCodec::WithinLimits(header, PictureLimits(), why);
}

namespace {
std::set<std::string, std::less<>>& Refusals() { return Tables().refused; }
} // namespace

void Download::Refuse(std::string_view fileName) { Refusals().emplace(fileName); }
bool Download::IsRefused(std::string_view fileName) { return Refusals().contains(fileName); }
void Download::ForgetRefusals() { Refusals().clear(); }

// Addresses and files are filled in step, because StartDownload pairs them by index; a skipped
// name must be left out of both. Files already on disk are sorted out there, not here.
void Download::GetFiles(const std::vector<std::string>& names) {
  std::vector<std::string> addresses;
  std::vector<fs::path> files;
  for (const std::string& name : names) {
    if (IsRefused(name)) continue;
    const fs::path file = Filepath(name);
    if (file.empty()) {
      engine::Log::Warning("promotion: \"{}\" is not a picture name; it is not downloaded", name);
      continue;
    }
    // Joined without a separator, so the configured address must end with its own slash if one is
    // needed.
    addresses.push_back(urlPath() + name);
    files.push_back(file);
  }
  // Asking share only when something is left avoids creating the client object for nothing.
  if (!files.empty()) DownloadClient::share().StartDownload(std::move(addresses), std::move(files));
}

// Creates the client on first use and again if the earlier one has been destroyed. The object is
// kept across scene loads so that downloads do not end with the scene that asked for them.
DownloadClient& DownloadClient::share() {
  engine::Ref<DownloadClient>& client = Tables().client;
  if (DownloadClient* c = client.get()) return *c;
  engine::Object* object = engine::CreateObject(kObjectName);
  engine::DontDestroyOnLoad(object);
  client = object->AddComponent<DownloadClient>();
  return *client.get();
}

bool DownloadClient::exists() { return static_cast<bool>(Tables().client); }

void DownloadClient::Update() { HttpClient::Shared().Poll(); }

void DownloadClient::OnDestroy() {
  // Callbacks of downloads still running point at this client: they are dropped with it.
  HttpClient::Shared().Cancel();
  inFlight_.clear();
  // Clears the shared reference only if it is this client's, so destroying another instance leaves
  // the current one registered.
  if (Tables().client.get() == this) Tables().client.reset();
}

void DownloadClient::StartDownload(std::vector<std::string> addresses, std::vector<fs::path> files) {
  std::vector<std::string> wanted;
  std::vector<fs::path> targets;
  for (size_t i = 0; i < files.size() && i < addresses.size(); ++i) {
    std::error_code ec;
    // Skips files on disk and files already queued, whether by an earlier call or earlier in this
    // same list.
    if (inFlight_.contains(files[i]) || fs::exists(files[i], ec)) continue;
    // Marked when queued, not when its turn comes, so a second request made meanwhile does not
    // fetch it twice. It must also precede the move of files[i] below, which empties the path.
    inFlight_.insert(files[i]);
    wanted.push_back(std::move(addresses[i]));
    targets.push_back(std::move(files[i]));
  }
  if (!targets.empty()) StartRoutine(RunDownloads(std::move(wanted), std::move(targets)));
}

// The lists are taken by value because the coroutine is suspended across frames, long after the
// caller's vectors are gone.
engine::Routine DownloadClient::RunDownloads(std::vector<std::string> addresses, std::vector<fs::path> files) {
  for (size_t i = 0; i < files.size(); ++i) {
    // Shared by the routine and the callback, so the flag stays valid whichever of the two is gone
    // first.
    auto done = std::make_shared<bool>(false);
    ++pending_;
    HttpRequest request{addresses[i], files[i], Download::kMaxPictureBytes, &AcceptJpeg};
    // The path is copied into the callback, which therefore does not depend on the routine's own
    // list.
    HttpClient::Shared().Fetch(std::move(request), [this, done, file = files[i]](const HttpResult& result) {
      if (!result.ok) engine::Log::Warning("promotion: picture not downloaded: {}", result.error);
      // A picture that arrived whole and was refused stays refused; a network failure is tried again later.
      if (!result.ok && result.status == 200) Download::Refuse(file.filename().string());
      // Erased on success and on failure alike, so a picture that failed on the network can be
      // queued again by a later request.
      inFlight_.erase(file);
      --pending_;
      *done = true;
    });
    while (!*done) co_await engine::NextFrame{};
  }
}

void DownloadClient::DownloadCurrentExternalFile() {
  // GetPromoteName may ask on every draw while no title is pushed; the flag keeps that to one
  // fetch at a time, and without an address nothing is fetched.
  if (fetchingControl_ || PromoteCurrent::promoteUrl().empty()) return;
  // Makes sure the folder FilePath points into exists before the download is written there.
  Download::Initial();
  fetchingControl_ = true;
  ++pending_;
  // No acceptance check is passed, unlike for pictures: the content is judged in GotFile, when
  // ExternalFile::Parse reads it.
  HttpRequest request{PromoteCurrent::promoteUrl() + PromoteCurrent::promoteFile(), PromoteCurrent::FilePath(),
                      ExternalFile::kMaxBytes, nullptr};
  HttpClient::Shared().Fetch(std::move(request), [this](const HttpResult& result) {
    // Cleared before the result is examined, so after a failure the next ask can fetch again.
    fetchingControl_ = false;
    --pending_;
    if (result.ok) {
      PromoteCurrent::GotFile();
    } else {
      engine::Log::Warning("promotion: the control file did not arrive: {}", result.error);
    }
  });
}

} // namespace game
