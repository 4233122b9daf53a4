// The game's pictures, headless: every texture the game paints is there under its name at its size with the
// sampling it needs, every sprite of the atlas gets its texture, the pixels are sane (no blank or saturated
// fields, alpha where the shapes need it), surfaces close around the sphere without a seam, the star's animation
// loops, and a seed always gives the same bytes.
#include "game/content/GameTextures.h"
#include "game/content/Sprites.h"
#include "game/content/Surfaces.h"
#include "uikit/Font.h"
#include "uikit/UIAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace game {
namespace {

// Small surfaces keep the test quick; the sprites keep their table sizes.
constexpr TextureSizes kSizes{32, 16};

struct ChannelRange {
  std::array<int, 4> min{255, 255, 255, 255}, max{0, 0, 0, 0};
  int Span(int c) const { return max[static_cast<size_t>(c)] - min[static_cast<size_t>(c)]; }
};

ChannelRange Range(const std::vector<uint8_t>& px) {
  ChannelRange r;
  for (size_t i = 0; i < px.size(); ++i) {
    const size_t c = i % 4;
    r.min[c] = std::min<int>(r.min[c], px[i]);
    r.max[c] = std::max<int>(r.max[c], px[i]);
  }
  return r;
}

// Mean absolute difference of channel c between two columns of an RGBA8 image.
float ColumnDifference(const std::vector<uint8_t>& px, int width, int height, int a, int b, int c) {
  float sum = 0.0f;
  for (int y = 0; y < height; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
    sum += std::abs(static_cast<float>(px[(row + static_cast<size_t>(a)) * 4 + static_cast<size_t>(c)]) -
                    static_cast<float>(px[(row + static_cast<size_t>(b)) * 4 + static_cast<size_t>(c)]));
  }
  return sum / static_cast<float>(height);
}

class GameTexturesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    library_ = new engine::TextureLibrary();
    GenerateTextures(*library_, 7, kSizes);
  }
  static void TearDownTestSuite() {
    delete library_;
    library_ = nullptr;
  }
  static std::shared_ptr<engine::Texture> Find(const std::string& name) { return library_->Find(name); }
  static engine::TextureLibrary* library_;
};
engine::TextureLibrary* GameTexturesTest::library_ = nullptr;

TEST_F(GameTexturesTest, EveryTextureIsThereWithItsSizeAndSampling) {
  struct Case {
    std::string name;
    int width, height;
    engine::TextureWrap wrap;
    bool mipmaps;
  };
  std::vector<Case> cases;
  for (const char* kind : {"GasPlanet", "RockPlanet"})
    for (int i = 0; i < 4; ++i) cases.push_back({kind + std::to_string(i), 32, 16, engine::TextureWrap::Repeat, true});
  for (int i = 0; i < 3; ++i)
    cases.push_back({"RockTopMask" + std::to_string(i), 32, 16, engine::TextureWrap::Repeat, true});
  // 4 x 4 frames of 16 pixels; frames side by side would bleed into each other through mipmaps.
  cases.push_back({"StarSheet", 64, 64, engine::TextureWrap::Repeat, false});
  cases.push_back({"StarGlow", 128, 128, engine::TextureWrap::Clamp, true});
  cases.push_back({"ui/white", 8, 8, engine::TextureWrap::Clamp, false});
  cases.push_back({"ui/panel", 64, 64, engine::TextureWrap::Clamp, false});
  cases.push_back({"ui/title", 1024, 256, engine::TextureWrap::Clamp, true});
  cases.push_back({"ui/ring", 256, 256, engine::TextureWrap::Clamp, true});
  cases.push_back({"ui/gradient", 8, 128, engine::TextureWrap::Clamp, false});

  const std::vector<std::string> names = GeneratedTextureNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name listed twice";
  EXPECT_EQ(library_->size(), names.size()) << "the library holds exactly the listed textures";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end()) << "not listed";
    const auto t = Find(c.name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), c.name);
    EXPECT_EQ(t->width(), c.width);
    EXPECT_EQ(t->height(), c.height);
    EXPECT_EQ(t->pixels().size(), static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4u);
    EXPECT_EQ(t->wrap(), c.wrap);
    EXPECT_EQ(t->mipmaps(), c.mipmaps);
  }
  for (const std::string& name : names) {
    const auto t = Find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_TRUE(t->hasPixels()) << name;
  }
}

TEST_F(GameTexturesTest, EveryRegisteredSpriteHasItsOwnTextureAtItsSize) {
  std::set<std::string> names;
  for (const GameSprite& s : GameSprites()) {
    EXPECT_TRUE(names.insert(s.sprite.name).second) << "sprite " << s.sprite.name << " listed twice";
    EXPECT_NE(s.sprite.name, "white") << "the kit's own";
    EXPECT_NE(s.paint, nullptr) << s.sprite.name;
    // A sliced sprite's borders leave a middle to stretch.
    EXPECT_LT(s.sprite.border.x + s.sprite.border.z, static_cast<float>(s.sprite.width)) << s.sprite.name;
    EXPECT_LT(s.sprite.border.y + s.sprite.border.w, static_cast<float>(s.sprite.height)) << s.sprite.name;
  }
  const auto& atlas = uikit::UIAtlas::All();
  ASSERT_EQ(atlas.size(), GameSprites().size() + 1) << "the kit's white and the game's table";
  for (const auto& sprite : atlas) {
    SCOPED_TRACE(sprite.name);
    EXPECT_EQ(uikit::UIAtlas::Get(sprite.name).name, sprite.name) << "registered";
    const auto t = Find(uikit::UIAtlas::TextureName(sprite.name));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), sprite.width);
    EXPECT_EQ(t->height(), sprite.height);
  }
}

TEST_F(GameTexturesTest, PixelsAreSane) {
  // Surfaces are opaque fields that each vary over the map; every channel the shaders read carries something.
  for (const char* kind : {"GasPlanet", "RockPlanet"})
    for (int i = 0; i < 4; ++i) {
      const std::string name = kind + std::to_string(i);
      const ChannelRange r = Range(Find(name)->pixels());
      EXPECT_EQ(r.min[3], 255) << name << " is opaque";
      EXPECT_GT(r.Span(0), 60) << name << " bands or height";
      EXPECT_GT(r.Span(1), 20) << name << " shade";
      EXPECT_GT(r.Span(2), 20) << name << " storms or detail";
    }
  for (int i = 0; i < 3; ++i) {
    const std::string name = "RockTopMask" + std::to_string(i);
    const std::vector<uint8_t>& px = Find(name)->pixels();
    for (size_t p = 0; p < px.size(); p += 4) ASSERT_EQ(px[p], px[p + 3]) << name << ": the land field in r and a";
    EXPECT_GT(Range(px).Span(0), 100) << name << " has both land and sea";
  }
  const ChannelRange star = Range(Find("StarSheet")->pixels());
  EXPECT_EQ(star.min[3], 255);
  EXPECT_GT(star.Span(0), 150) << "plasma from dark to bright";
  EXPECT_GT(star.Span(1), 40) << "granules";

  // Sprites: white shapes with clear outsides and solid insides, unless they are meant to fade.
  for (const GameSprite& s : GameSprites()) {
    SCOPED_TRACE(s.sprite.name);
    const std::vector<uint8_t>& px = Find(uikit::UIAtlas::TextureName(s.sprite.name))->pixels();
    const ChannelRange r = Range(px);
    EXPECT_GT(r.max[3], 200) << "something solid";
    EXPECT_LT(r.min[3], 10) << "something clear";
    EXPECT_GT(r.max[0], 200) << "light enough to be tinted";
  }
  const ChannelRange white = Range(Find("ui/white")->pixels());
  EXPECT_EQ(white.min, (std::array<int, 4>{255, 255, 255, 255}));
  // The glow of stars is the glow sprite's picture.
  EXPECT_EQ(Find("StarGlow")->pixels(), Find("ui/glow")->pixels());
}

TEST(OrbitBands, EachRingShowsItsOwnBandSeeThroughWithAFirmOuterEdge) {
  // Ring i of the orbit target is touched between the radii (i + 1) and (i + 2) steps of its sprite's i + 2; its
  // sprite must be clear inside that (the rings inside show there, and the system behind them) and see-through on
  // the band, or the target hides the star.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const std::string name = "orbit-band-" + std::to_string(i);
    const GameSprite* sprite = FindSprite(name);
    ASSERT_NE(sprite, nullptr);
    const int w = sprite->sprite.width;
    const std::vector<uint8_t> px = SpritePixels(name, w, w);
    const auto alphaAt = [&](float fraction) { // along the row through the centre, fraction of the half width
      const int x = std::clamp(static_cast<int>(static_cast<float>(w) * 0.5f * (1.0f + fraction)), 0, w - 1);
      return static_cast<int>(
          px[(static_cast<size_t>(w / 2) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3]);
    };
    const float inner = static_cast<float>(i + 1) / static_cast<float>(i + 2);
    const float mid = i == 0 ? 0.5f : (inner + 1.0f) * 0.5f;
    EXPECT_GT(alphaAt(mid), 60) << "the band is drawn";
    EXPECT_LT(alphaAt(mid), 160) << "and see-through";
    if (i > 0) {
      EXPECT_LT(alphaAt(inner * 0.9f), 10) << "clear inside the band";
    }
    int edge = 0;
    for (int k = 1; k <= 6; ++k)
      edge = std::max(edge, alphaAt(1.0f - 2.0f * static_cast<float>(k) / static_cast<float>(w)));
    EXPECT_GT(edge, 200) << "a firm outer edge";
  }
}

TEST_F(GameTexturesTest, TitleShowsTheLettersOverAGlow) {
  if (!uikit::Font::Get().ok()) GTEST_SKIP() << "no font";
  const auto t = Find("ui/title");
  int letters = 0, glow = 0;
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      const glm::vec4 c = t->GetPixel(x, y);
      letters += c.a > 0.95f && c.r > 0.9f && c.b < 0.95f; // warm opaque letters
      glow += c.a > 0.05f && c.a < 0.8f && c.b > c.r;      // a cyan halo around them
    }
  EXPECT_GT(letters, 5000);
  EXPECT_GT(glow, 5000);
  EXPECT_EQ(t->GetPixel(2, 2).a, 0.0f) << "the corners stay clear";
}

TEST(Surfaces, MapsCloseAroundTheSphereWithoutASeam) {
  // The first and last columns meet on the sphere: they differ about as little as neighbours do, far less than
  // columns half way round.
  constexpr int w = 64, h = 32;
  struct Case {
    const char* name;
    std::vector<uint8_t> px;
  };
  const Case cases[] = {{"gas 0", GasSurface(0, w, h, 3)},   {"gas 3", GasSurface(3, w, h, 3)},
                        {"rock 0", RockSurface(0, w, h, 3)}, {"rock 3", RockSurface(3, w, h, 3)},
                        {"mask 0", TopMask(0, w, h, 3)},     {"mask 2", TopMask(2, w, h, 3)}};
  for (const Case& c : cases) {
    const float seam = ColumnDifference(c.px, w, h, 0, w - 1, 0);
    const float neighbours = ColumnDifference(c.px, w, h, 0, 1, 0);
    const float across = ColumnDifference(c.px, w, h, 0, w / 2, 0);
    EXPECT_LT(seam, neighbours * 2.0f + 2.0f) << c.name;
    EXPECT_GT(across, seam * 2.0f) << c.name;
  }
}

TEST(Surfaces, StarSheetLoopsFromTheLastFrameIntoTheFirst) {
  constexpr int f = 32;
  const std::vector<uint8_t> sheet = StarSheet(f, 5);
  // Frame k sits in column k % 4 of row 3 - k / 4 (rows from the bottom): frames read from the top left.
  auto difference = [&](int a, int b) {
    float sum = 0.0f;
    for (int y = 0; y < f; ++y)
      for (int x = 0; x < f; ++x) {
        auto at = [&](int k) {
          const int px = (k % 4) * f + x, py = (3 - k / 4) * f + y;
          return static_cast<float>(sheet[(static_cast<size_t>(py) * 4 * f + static_cast<size_t>(px)) * 4]);
        };
        sum += std::abs(at(a) - at(b));
      }
    return sum / static_cast<float>(f * f);
  };
  // Frame 0 lies as close to frame 15 as to frame 1, and both far closer than the frame half way round.
  const float next = difference(0, 1), previous = difference(0, 15), half = difference(0, 8);
  EXPECT_GT(next, 5.0f) << "the plasma moves from frame to frame";
  EXPECT_LT(previous, half * 0.8f) << "frame 15 runs into frame 0";
  EXPECT_LT(next, half * 0.8f);
}

TEST(Surfaces, SameSeedSameBytesOtherSeedOtherBytes) {
  EXPECT_EQ(GasSurface(1, 32, 16, 11), GasSurface(1, 32, 16, 11));
  EXPECT_NE(GasSurface(1, 32, 16, 11), GasSurface(1, 32, 16, 12));
  EXPECT_NE(GasSurface(1, 32, 16, 11), GasSurface(2, 32, 16, 11)) << "each index is its own surface";
  EXPECT_EQ(RockSurface(2, 32, 16, 11), RockSurface(2, 32, 16, 11));
  EXPECT_NE(RockSurface(2, 32, 16, 11), RockSurface(2, 32, 16, 12));
  EXPECT_EQ(TopMask(0, 32, 16, 11), TopMask(0, 32, 16, 11));
  EXPECT_NE(TopMask(0, 32, 16, 11), TopMask(0, 32, 16, 12));
  EXPECT_EQ(StarSheet(16, 11), StarSheet(16, 11));
  EXPECT_NE(StarSheet(16, 11), StarSheet(16, 12));

  // The whole set, through the worker threads, twice: byte for byte the same.
  engine::TextureLibrary a, b;
  GenerateTextures(a, 4, kSizes);
  GenerateTextures(b, 4, kSizes);
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, texture] : a.all()) {
    ASSERT_NE(b.Find(name), nullptr) << name;
    EXPECT_EQ(texture->pixels(), b.Find(name)->pixels()) << name;
  }
}

TEST(GameTextureJobs, FillTheSlotsMaterialsAlreadyHoldAndClampTinySizes) {
  engine::TextureLibrary library;
  const auto held = library.Get("GasPlanet2");
  const auto sprite = library.Get("ui/panel");
  TextureJobs jobs(library, 1, {2, 2});
  // The sprites are in before the constructor returns: the first frame shows UI.
  EXPECT_TRUE(sprite->hasPixels());
  jobs.Wait();
  EXPECT_TRUE(jobs.Apply()) << "everything is in after Wait";
  EXPECT_EQ(library.Get("GasPlanet2"), held) << "the slot is filled in place";
  EXPECT_EQ(held->width(), 8) << "surfaces are at least 8 wide";
  EXPECT_EQ(held->height(), 4);
  EXPECT_EQ(library.Find("StarSheet")->width(), 32) << "frames are at least 8";
}

} // namespace
} // namespace game
