// Promoting the maker's other titles: which titles the icons show (the pushed one first, removals, the running
// title never), the store link of a title, the single button, the control file's reading, and the downloads
// against a real HTTP server on the loopback interface, good and hostile.
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Log.h"
#include "game/services/HttpClient.h"
#include "game/services/PromoteMenus.h"
#include "game/services/Promotion.h"
#include "game/services/ServicesTestEnvironment.h"
#include "support/HostileJpeg.h"
#include "support/LoopbackHttp.h"
#include "uikit/UIButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

namespace game {
namespace {
namespace fs = std::filesystem;
using Answer = testing_support::LoopbackHttp::Answer;

// Missing parent folders are created first, because a stream does not create them. Binary mode
// keeps JPEG bytes unchanged, and the temporary stream closes before the function returns.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A catalogue of titles a..e (plus this game's own), written where the test says.
std::string Catalogue(const std::vector<std::string>& keys, const std::string& extraTitle = {}) {
  // Each title from the keys ends with a comma and the running title closes the list without one,
  // so the JSON stays valid even for no keys at all.
  std::string titles;
  for (const std::string& k : keys)
    titles += R"({"key": ")" + k + R"(", "image": ")" + k + R"(_large", "package": "com.maker.)" + k +
              R"(", "en": "Title )" + k + R"(", "zh-Hant": "標題 )" + k + R"(", "zh-Hans": "标题 )" + k + R"("},)";
  titles += R"({"key": "orbalune", "image": "orbalune_large", "package": "com.orbalune.game"})";
  if (!extraTitle.empty()) titles += "," + extraTitle;
  // The otherGames list does not follow the keys: it holds the running title and "a" in each
  // catalogue built here.
  return R"({"titles": [)" + titles + R"(], "otherGames": [{"key": "orbalune", "package": "com.orbalune.game"},
             {"key": "a", "package": "com.maker.a"}]})";
}

// The promotion classes keep their state in statics that outlive a test, so the fixture resets
// them on both sides of each test.
class PromotionTest : public testing::ServicesTest {
protected:
  void SetUp() override {
    // The base comes first because Use writes its catalogue below root.
    ServicesTest::SetUp();
    PromoteCurrent::Reset();
    Use(Catalogue({"a", "b", "c", "d", "e"}));
  }
  void TearDown() override {
    // Transfers are cancelled before the tables and pictures are cleared, so that none finishes
    // into state that is already gone. The base is taken down last.
    HttpClient::Shared().Cancel();
    PromotePictures::Clear();
    PromoteLink::Clear();
    PromoteCurrent::Reset();
    ServicesTest::TearDown();
  }
  void Use(const std::string& catalogue) {
    const fs::path file = root / "catalogue.json";
    Write(file, catalogue);
    ASSERT_TRUE(PromoteLink::LoadCatalogue(file));
    // Initial follows each load, as it takes the running title out of the freshly read table.
    PromoteLink::Initial("com.orbalune.game");
  }
  // Frames until the downloads settle (the worker runs meanwhile), at most seconds.
  void Settle(double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      engine->Frame(1.0f / 60.0f);
      // Both queues must be empty, since a finished transfer may still wait for a frame to be
      // handled. Without a download client the loop runs to its time limit, and running out of
      // time is no failure here: the expectations after the call have to notice it.
      if (DownloadClient::exists() && DownloadClient::share().Pending() == 0 && HttpClient::Shared().Pending() == 0)
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  static std::set<std::string> Files(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty set instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename().string());
    return names;
  }
  static std::string Jpeg(int side) {
    // Four bytes for each pixel, all 180: a side of 64 needs 64 * 64 * 4 = 16384 bytes.
    engine::Image image{side, side, std::vector<uint8_t>(static_cast<size_t>(side * side * 4), 180)};
    std::string bytes;
    EXPECT_TRUE(engine::ImageCodec::EncodeJpeg(image, 85, bytes));
    return bytes;
  }
};

TEST_F(PromotionTest, IconsPutThePushedTitleFirstAndNeverTheRunningOne) {
  PromoteCurrent::promoteName() = "c";
  for (int draw = 0; draw < 9; ++draw) { // favoured nine times once known
    // Each draw also counts as one request for the pushed name, which is why the loop stops at
    // nine.
    const auto keys = PromoteLink::DrawIcons(3);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], "c") << draw;
    // A set drops duplicates, so a size of 3 also shows that the leading title is not drawn a
    // second time behind itself.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 3u) << "three different titles";
    for (const auto& k : keys) EXPECT_NE(k, "orbalune");
  }
  // From the tenth request on the pushed title is no longer favoured; at the 31st it is forgotten.
  EXPECT_EQ(PromoteCurrent::GetPromoteName(), "");
  // Setting the counter to 30 makes the next request the 31st. The returned name is empty before
  // and after that point, so the stored name has to be checked as well.
  PromoteCurrent::appPromoteTimes() = 30;
  EXPECT_EQ(PromoteCurrent::GetPromoteName(), "");
  EXPECT_EQ(PromoteCurrent::promoteName(), "");
}

TEST_F(PromotionTest, RemovedTitlesNeverShowButAPushedOneStillLeads) {
  PromoteCurrent::promoteName() = "c";
  // The fields are the pushed key, the renewed keys and the removed keys. "c" is both pushed and
  // removed: the push gives it the first place, while the removal keeps it from being drawn for
  // the others.
  PromoteCurrent::data() = ExternalFile{"c", {}, {"c", "d"}};
  std::set<std::string> seen;
  for (int draw = 0; draw < 9; ++draw) {
    const auto keys = PromoteLink::DrawIcons(3);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], "c");
    // The first key is skipped, so seen holds only the titles drawn for the remaining two places.
    seen.insert(keys.begin() + 1, keys.end());
  }
  EXPECT_FALSE(seen.contains("d"));
  // The exact set also needs each of a, b and e to turn up at least once in nine draws of two.
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "e"}));
}

TEST_F(PromotionTest, FewerTitlesThanIconsShowAllInTableOrder) {
  Use(Catalogue({"b", "a"}));
  // The expected order is that of the file, "b" before "a", so sorting or shuffling a short table
  // would fail here.
  EXPECT_EQ(PromoteLink::DrawIcons(3), (std::vector<std::string>{"b", "a"}));
  Use(R"({"titles": []})");
  EXPECT_TRUE(PromoteLink::DrawIcons(3).empty());
}

TEST_F(PromotionTest, StoreLinksRenewUnknownKeysAndTheMakersPage) {
  // "b" is listed as renewed, which appends ".r" to its package id; "a" keeps the id from the
  // catalogue.
  PromoteCurrent::data() = ExternalFile{"", {"b"}, {}};
  EXPECT_EQ(PromoteLink::GetLink("a"), "com.maker.a");
  EXPECT_EQ(PromoteLink::GetLink("b"), "com.maker.b.r");
  EXPECT_EQ(PromoteLink::GetLink("nope"), "");
  EXPECT_EQ(PromoteLink::GetLink("orbalune"), "") << "the running title is out of the table";
  PromoteLink::OpenGameLinkUsingName("b");
  // An unknown key has no link of its own, so the maker's page opens instead of nothing.
  PromoteLink::OpenGameLinkUsingName("nope");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[0].find("com.maker.b.r"), std::string::npos);
  EXPECT_EQ(opened[1], engine::Settings::GetString("links.storeDeveloper"));
}

TEST_F(PromotionTest, TheSingleButtonNeverShowsTheRunningTitle) {
  engine::Object* host = engine::CreateObject("Host");
  OtherGamesButton* other = BuildOtherGamesButton(*host, {0, 0});
  engine->Frame(1.0f / 60.0f);
  // The grid holds the running title and "a". Repeating the choice twenty times gives a pick of
  // the running title many chances to show.
  for (int i = 0; i < 20; ++i) {
    other->UpdateButton();
    // Each grid row is a key followed by its package, and index is the row currently shown.
    EXPECT_EQ(other->gameLink[static_cast<size_t>(other->index)][0], "a");
  }
  other->OnClickButton();
  ASSERT_FALSE(opened.empty());
  EXPECT_NE(opened.back().find("com.maker.a"), std::string::npos);
  // Only the running title in the grid: the button stays hidden instead of drawing for ever.
  other->gameLink = {{"orbalune", "com.orbalune.game"}};
  other->UpdateButton();
  EXPECT_FALSE(other->button->activeSelf());
}

TEST_F(PromotionTest, AnEmptyCatalogueHidesTheIconsAndTheButton) {
  // Both lists must be empty: the icons draw from titles, the single button from otherGames.
  Use(R"({"titles": [], "otherGames": []})");
  engine::Object* host = engine::CreateObject("Host");
  BuildPromoteMenu(*host, 10);
  PromoteIcon* icons = BuildPromoteIcons(*host, 3, {0, 0}, nullptr);
  OtherGamesButton* other = BuildOtherGamesButton(*host, {0, 100});
  engine->RunFrames(3);
  for (auto* icon : icons->icons) EXPECT_FALSE(icon->object().activeSelf());
  EXPECT_FALSE(other->object().activeSelf());
  EXPECT_FALSE(DownloadClient::exists()) << "nothing to promote, nothing downloaded";
}

TEST_F(PromotionTest, ControlFilesAreReadFieldByFieldAndRefusedWhole) {
  struct Case {
    const char* text;
    bool usable;
    const char* promote;
  };
  // One byte over the limit. The string is built outside the table because its row keeps only the
  // pointer from c_str(), so it must live as long as the rows.
  const std::string big(ExternalFile::kMaxBytes + 1, ' ');
  // A known field of the wrong type refuses the whole file, while an unknown field is ignored and
  // null counts as not given. A string that is no valid key is only dropped, and the rest of the
  // file stays usable.
  const Case cases[] = {
      {R"({"promote": "c", "renew": ["b"], "remove": ["d"], "other": 3})", true, "c"},
      {R"({"promote": null})", true, ""},
      {R"({"promote": "../../etc"})", true, ""}, // not a key: dropped
      {R"({"promote": 5})", false, ""},
      {R"({"renew": "b"})", false, ""},
      {R"({"remove": [1, 2]})", false, ""},
      {R"({"promote": 1e999})", false, ""},
      {R"(["c"])", false, ""},
      {"not json", false, ""},
      {big.c_str(), false, ""},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto file = ExternalFile::Parse(c.text, why);
    EXPECT_EQ(file.has_value(), c.usable) << std::string(c.text).substr(0, 60) << ": " << why;
    if (file) {
      EXPECT_EQ(file->promote, c.promote);
    } else {
      // A refusal has to come with a reason.
      EXPECT_FALSE(why.empty());
    }
  }
}

TEST_F(PromotionTest, CatalogueRowsOfTheWrongShapeAreLeftOut) {
  engine::LogCapture log;
  // Each extra row breaks the rule in one field: an image that leaves its folder, a key with a
  // capital letter, a package with characters no package name has. The good row beside them must
  // survive.
  Use(Catalogue({"a"}, R"({"key": "evil", "image": "../../outside", "package": "com.maker.evil"},
                          {"key": "Bad", "image": "x", "package": "com.maker.x"},
                          {"key": "shell", "image": "s", "package": "com.maker.s; rm -rf"})"));
  EXPECT_TRUE(PromoteLink::gameLink().Contains("a"));
  for (const char* key : {"evil", "Bad", "shell"}) EXPECT_FALSE(PromoteLink::gameLink().Contains(key)) << key;
  EXPECT_EQ(log.Count("left out"), 3);
  // An empty path is the refusal. Only a plain name ending in .jpg is given a place in the image
  // folder.
  EXPECT_TRUE(Download::Filepath("../outside.jpg").empty());
  EXPECT_TRUE(Download::Filepath("a_large.png").empty());
  EXPECT_EQ(Download::Filepath("a_large.jpg"), Download::ImageFolder() / "a_large.jpg");
}

TEST_F(PromotionTest, DownloadsKeepOnlyWhatIsGood) {
  testing_support::LoopbackHttp server;
  ASSERT_TRUE(server.ok());
  // One picture is never answered, so only a time limit can end its transfer. These limits are
  // kept short enough for the wait of 15 seconds below.
  HttpClient::Shared().SetLimits({std::chrono::milliseconds(2000), std::chrono::milliseconds(1500), 3});
  const std::string jpeg = Jpeg(64);
  // The bytes start like a PNG but are served under a .jpg name, so the content has to decide, not
  // the name.
  const std::string notJpeg = "\x89PNG\r\n\x1a\n not a jpeg at all";
  server.Set("/img/good.jpg", Answer::Ok(jpeg));
  server.Set("/img/truncated.jpg", Answer::CutShort(jpeg));
  server.Set("/img/silent.jpg", Answer::Never());
  server.Set("/img/huge.jpg", Answer::Bytes(20u * 1024u * 1024u));
  server.Set("/img/redirect.jpg", Answer::RedirectTo("file:///etc/passwd"));
  server.Set("/img/png.jpg", Answer::Ok(notJpeg));
  // missing.jpg is not served: 404.
  Download::urlPath() = server.Url("/img/");
  Download::Initial();
  engine::LogCapture log;
  // Of the eight names one is kept, six fail during the transfer or the check of its bytes, and
  // the last is turned away by its name, with a log line of its own.
  Download::GetFiles({"good.jpg", "truncated.jpg", "silent.jpg", "huge.jpg", "redirect.jpg", "png.jpg", "missing.jpg",
                      "../escape.jpg"});
  Settle(15.0);
  EXPECT_EQ(Files(Download::ImageFolder()), (std::set<std::string>{"good.jpg"}));
  EXPECT_FALSE(fs::exists(engine::Paths::TemporaryCachePath() / "escape.jpg"));
  EXPECT_EQ(log.Count("picture not downloaded"), 6) << "one line for each failed picture";
  EXPECT_EQ(log.Count("not a picture name"), 1);
  EXPECT_EQ(log.Count("HTTP status 404"), 1);
  EXPECT_EQ(log.Count("larger than"), 1);
  EXPECT_EQ(log.Count("not a JPEG"), 1);
  // The redirect must be dropped, not turned into a request for its path on the same server.
  EXPECT_EQ(server.Requests("/etc/passwd"), 0);
  // A picture already there is not fetched again.
  Download::GetFiles({"good.jpg"});
  Settle();
  EXPECT_EQ(server.Requests("/img/good.jpg"), 1);
}

// Hostile pictures are refused by their headers, without a decode on the download's worker (119,000 scans once held
// it, and the game's exit, for over ten minutes; a 16000 x 16000 header cost 1-2 GB), and a refusal holds for the
// run: the icons showing again do not fetch the picture again. A cached picture that passes its header but does
// not decode is removed and refused too.
TEST_F(PromotionTest, HostilePicturesAreRefusedByTheirHeadersOnceForTheRun) {
  testing_support::LoopbackHttp server;
  ASSERT_TRUE(server.ok());
  server.Set("/img/bomb.jpg", Answer::Ok(testing_support::JpegClaiming(16000, 16000)));
  server.Set("/img/scans.jpg", Answer::Ok(testing_support::ProgressiveJpegOfScans(256, 119000)));
  server.Set("/img/wide.jpg", Answer::Ok(testing_support::JpegClaiming(4097, 16))); // one pixel past the cap
  Download::urlPath() = server.Url("/img/");
  Download::Initial();
  engine::LogCapture log;
  // Settling inside the loop lets each refusal be recorded before the next round asks for the same
  // pictures. The counts of 1 below therefore cover three rounds.
  for (int shown = 0; shown < 3; ++shown) {
    Download::GetFiles({"bomb.jpg", "scans.jpg", "wide.jpg"});
    Settle();
  }
  EXPECT_TRUE(Files(Download::ImageFolder()).empty());
  EXPECT_EQ(log.Count("16000 x 16000, larger than 4096 x 4096"), 1);
  EXPECT_EQ(log.Count("119000 scans, more than 100"), 1);
  EXPECT_EQ(log.Count("4097 x 16, larger than 4096 x 4096"), 1);
  for (const char* path : {"/img/bomb.jpg", "/img/scans.jpg", "/img/wide.jpg"})
    EXPECT_EQ(server.Requests(path), 1) << path << " is fetched once in the run";

  // In the cache (put there by an older version, or by hand): its header is fine, its data is not.
  std::string damaged = Jpeg(64);
  // Half of the bytes keep the header whole and end the picture data early.
  damaged.resize(damaged.size() / 2);
  Write(Download::ImageFolder() / "damaged.jpg", damaged);
  // The same bytes are served too, so a fetch would be counted, and the zero requests below really
  // mean that none was tried.
  server.Set("/img/damaged.jpg", Answer::Ok(damaged));
  // Decoding runs in the background, so the first call has no texture yet. Poll takes in the
  // result, and the loop gives it up to 200 times 5 ms, about one second.
  EXPECT_EQ(PromotePictures::Texture("damaged.jpg"), "");
  for (int frame = 0; frame < 200 && fs::exists(Download::ImageFolder() / "damaged.jpg"); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    PromotePictures::Poll();
  }
  EXPECT_FALSE(fs::exists(Download::ImageFolder() / "damaged.jpg"));
  EXPECT_EQ(log.Count("does not decode"), 1);
  EXPECT_TRUE(Download::IsRefused("damaged.jpg"));
  Download::GetFiles({"damaged.jpg"});
  Settle();
  EXPECT_EQ(server.Requests("/img/damaged.jpg"), 0) << "a picture that did not decode is not fetched again";
  EXPECT_EQ(PromotePictures::Texture("damaged.jpg"), "");
}

TEST_F(PromotionTest, TheControlFileArrivesAndIsReadOrCountsAsNone) {
  testing_support::LoopbackHttp server;
  ASSERT_TRUE(server.ok());
  struct Case {
    Answer answer;
    const char* promote;
  };
  std::string manyKeys = "{";
  // The result is valid JSON of about 1.09 million bytes with a usable "promote" at its very end,
  // and it must still count as no file.
  for (int i = 0; i < 100000; ++i) manyKeys += "\"k" + std::to_string(i) + "\":1,";
  manyKeys += "\"promote\":\"b\"}";
  const Case cases[] = {
      {Answer::Ok(R"({"promote": "b", "renew": [], "remove": ["a"]})"), "b"},
      {Answer::Ok(R"({"promote": ["b"]})"), ""},
      {Answer::Ok(manyKeys), ""},
      {Answer::Ok("gone", 404), ""},
  };
  for (const Case& c : cases) {
    // Without the reset the name and file of the previous row would still be there, and this row
    // would not start from nothing.
    PromoteCurrent::Reset();
    server.Set("/promote/external_v2.json", c.answer);
    PromoteCurrent::promoteUrl() = server.Url("/promote/");
    // The request starts the download and returns at once, so the name can only be there after
    // Settle.
    EXPECT_EQ(PromoteCurrent::GetPromoteName(), "") << "asked before it arrived";
    Settle();
    // The stored name is read directly, since GetPromoteName would count as a further request.
    EXPECT_EQ(PromoteCurrent::promoteName(), c.promote) << c.answer.body.substr(0, 40);
    EXPECT_TRUE(Files(Download::CurrentFolder()).empty()) << "the control file never stays";
  }
  EXPECT_TRUE(PromoteCurrent::data().has_value() == false) << "the last one was not usable";
}

} // namespace
} // namespace game
