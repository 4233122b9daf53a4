#include "game/content/GameTextures.h"

#include "game/content/Sprites.h"
#include "game/content/Surfaces.h"
#include "uikit/UIAtlas.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

namespace game {
namespace {

constexpr int kGasSurfaces = 4, kRockSurfaces = 4, kTopMasks = 3;
constexpr int kGlowSize = 128;
#ifdef __EMSCRIPTEN__
// The browser build has no threads: each Apply paints on the caller's thread for about this long (at least one
// picture), so the frames go on while the pictures arrive.
constexpr std::chrono::milliseconds kPaintSlice{6};
#endif

} // namespace

std::vector<std::string> GeneratedTextureNames() {
  RegisterSprites();
  std::vector<std::string> names;
  for (int i = 0; i < kGasSurfaces; ++i) names.push_back("GasPlanet" + std::to_string(i));
  for (int i = 0; i < kRockSurfaces; ++i) names.push_back("RockPlanet" + std::to_string(i));
  for (int i = 0; i < kTopMasks; ++i) names.push_back("RockTopMask" + std::to_string(i));
  names.push_back("StarSheet");
  names.push_back("StarGlow");
  for (const auto& s : uikit::UIAtlas::All()) names.push_back(uikit::UIAtlas::TextureName(s.name));
  return names;
}

struct TextureJobs::Impl {
  struct Job {
    std::shared_ptr<engine::Texture> texture;
    int width = 0, height = 0;
    std::function<std::vector<uint8_t>()> make; // a lettering job's is set by PaintLettering
    bool lettering = false;                     // reads the font: never taken by the workers
    std::vector<uint8_t> pixels;
    engine::TextureWrap wrap = engine::TextureWrap::Repeat;
    bool mipmaps = true;
    std::atomic<bool> done{false};
    bool applied = false;
  };
  // Pictures that read the UI font: the job waiting for the pixels, and the part to run on the caller's thread.
  struct Lettering {
    Job* job;
    std::vector<float> (*letters)(int, int);
    std::vector<uint8_t> (*fromLetters)(const std::vector<float>&, int, int);
  };
  std::vector<std::unique_ptr<Job>> jobs;
  std::vector<Lettering> lettering;
  bool letteringStarted = false;
  std::vector<std::thread> threads;
  std::atomic<size_t> next{0};
  bool appliedOnce = false; // the browser build paints from the second Apply on, after a first frame

  void Add(std::shared_ptr<engine::Texture> t, int w, int h, std::function<std::vector<uint8_t>()> make,
           engine::TextureWrap wrap, bool mipmaps) {
    auto j = std::make_unique<Job>();
    j->texture = std::move(t);
    j->width = w;
    j->height = h;
    j->make = std::move(make);
    j->wrap = wrap;
    j->mipmaps = mipmaps;
    jobs.push_back(std::move(j));
  }
  static void Paint(Job& j) {
    j.pixels = j.make();
    j.done = true;
    j.done.notify_all();
  }
  void Join() {
    for (auto& t : threads) t.join();
    threads.clear();
  }
  // Paints, on this thread, the jobs that can start and have not, in order, until the slice has passed (at least
  // one job each call): the browser build's way.
  void PaintHere(std::chrono::steady_clock::duration slice) {
    const auto start = std::chrono::steady_clock::now();
    for (auto& j : jobs) {
      if (j->done || !j->make) continue;
      Paint(*j);
      if (std::chrono::steady_clock::now() - start >= slice) return;
    }
  }
};

TextureJobs::TextureJobs(engine::TextureLibrary& library, uint32_t seed, TextureSizes sizes)
    : impl_(std::make_unique<Impl>()) {
  RegisterSprites();
  Impl& m = *impl_;
  const int sw = std::max(sizes.surfaceWidth, 8), sh = sw / 2;
  const int frame = std::max(sizes.starFrame, 8);
  // The UI's sprites come first: any first frame may show UI, so they are in before this returns, painted by the
  // workers and this thread together. The pictures that read the font wait for PaintLettering.
  for (const auto& sprite : uikit::UIAtlas::All()) {
    const std::string name = sprite.name;
    const int w = sprite.width, h = sprite.height;
    const GameSprite* game = FindSprite(name);
    if (game && game->letters) {
      m.Add(library.Get(uikit::UIAtlas::TextureName(name)), w, h, nullptr, engine::TextureWrap::Clamp, game->mipmaps);
      m.jobs.back()->lettering = true;
      m.lettering.push_back({m.jobs.back().get(), game->letters, game->fromLetters});
      continue;
    }
    m.Add(
        library.Get(uikit::UIAtlas::TextureName(name)), w, h, [=] { return SpritePixels(name, w, h); },
        engine::TextureWrap::Clamp, SpriteMipmaps(name));
  }
  const size_t sprites = m.jobs.size();
  // Then the star sheet, the largest piece of work. Its frames sit side by side in one sheet: no mipmaps (they
  // would bleed across frames).
  m.Add(
      library.Get("StarSheet"), frame * 4, frame * 4, [=] { return StarSheet(frame, seed); },
      engine::TextureWrap::Repeat, false);
  for (int i = 0; i < kGasSurfaces; ++i)
    m.Add(
        library.Get("GasPlanet" + std::to_string(i)), sw, sh, [=] { return GasSurface(i, sw, sh, seed); },
        engine::TextureWrap::Repeat, true);
  for (int i = 0; i < kRockSurfaces; ++i)
    m.Add(
        library.Get("RockPlanet" + std::to_string(i)), sw, sh, [=] { return RockSurface(i, sw, sh, seed); },
        engine::TextureWrap::Repeat, true);
  for (int i = 0; i < kTopMasks; ++i)
    m.Add(
        library.Get("RockTopMask" + std::to_string(i)), sw, sh, [=] { return TopMask(i, sw, sh, seed); },
        engine::TextureWrap::Repeat, true);
  // The glow of stars and lights is the "glow" sprite's picture at its own size.
  m.Add(
      library.Get("StarGlow"), kGlowSize, kGlowSize, [] { return SpritePixels("glow", kGlowSize, kGlowSize); },
      engine::TextureWrap::Clamp, true);
#ifdef __EMSCRIPTEN__
  // No threads in the browser: the sprites are painted here, the rest a slice at a time by each Apply.
  for (size_t i = 0; i < sprites; ++i)
    if (!m.jobs[i]->lettering) Impl::Paint(*m.jobs[i]);
#else
  Impl* jobs = &m;
  auto paint = [jobs](size_t i) {
    Impl::Job& j = *jobs->jobs[i];
    if (!j.lettering) Impl::Paint(j);
  };
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  for (unsigned t = 0; t < workers; ++t)
    m.threads.emplace_back([jobs, paint] {
      for (size_t i = jobs->next++; i < jobs->jobs.size(); i = jobs->next++) paint(i);
    });
  // This thread helps with the sprites only (it never takes a job past them).
  for (size_t i = m.next.load(); i < sprites;)
    if (m.next.compare_exchange_weak(i, i + 1)) paint(i++);
  for (size_t i = 0; i < sprites; ++i)
    if (!m.jobs[i]->lettering) m.jobs[i]->done.wait(false);
#endif
  ApplyDone();
}

TextureJobs::~TextureJobs() { impl_->Join(); }

void TextureJobs::PaintLettering() {
  Impl& m = *impl_;
  if (m.letteringStarted) return;
  m.letteringStarted = true;
  for (const Impl::Lettering& l : m.lettering) {
    Impl::Job* job = l.job;
    // The workers never read a lettering job's make, so it is set here before its own thread starts.
    job->make = [from = l.fromLetters, letters = l.letters(job->width, job->height), w = job->width, h = job->height] {
      return from(letters, w, h);
    };
#ifndef __EMSCRIPTEN__
    m.threads.emplace_back([job] { Impl::Paint(*job); });
#endif
  }
}

bool TextureJobs::Apply() {
#ifdef __EMSCRIPTEN__
  // The first call comes with the first frame, which goes out with the sprites alone.
  if (std::exchange(impl_->appliedOnce, true)) impl_->PaintHere(kPaintSlice);
#endif
  return ApplyDone();
}

bool TextureJobs::ApplyDone() {
  bool all = true;
  for (auto& j : impl_->jobs) {
    if (j->applied) continue;
    if (!j->done) {
      all = false;
      continue;
    }
    j->texture->SetWrap(j->wrap);
    j->texture->SetMipmaps(j->mipmaps);
    j->texture->SetPixels(j->width, j->height, std::move(j->pixels));
    j->applied = true;
  }
  return all;
}

void TextureJobs::Wait() {
  PaintLettering();
#ifdef __EMSCRIPTEN__
  impl_->PaintHere(std::chrono::steady_clock::duration::max());
#else
  impl_->Join();
#endif
  ApplyDone();
}

void GenerateTextures(engine::TextureLibrary& library, uint32_t seed, TextureSizes sizes) {
  TextureJobs jobs(library, seed, sizes);
  jobs.Wait();
}

} // namespace game
