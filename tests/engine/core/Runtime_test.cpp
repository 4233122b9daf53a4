// A run's state belongs to its Runtime: a newer runtime starts from nothing and the one before comes back as it was
// when the newer ends; states end in the reverse order of their making; the data-folder root, the preferences and
// the render lists follow the runtime, and a render component made in one run leaves its own list from another.
#include "engine/core/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Light.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {
using namespace engine;

std::vector<std::string>* ended = nullptr;
struct First {
  int value = 0;
  ~First() {
    if (ended) ended->push_back("first");
  }
};
struct Second {
  ~Second() {
    if (ended) ended->push_back("second");
  }
};

TEST(RuntimeTest, ANewerRuntimeStartsEmptyAndTheOneBeforeComesBackAsItWas) {
  std::vector<std::string> log;
  ended = &log;
  Runtime& outer = Runtime::Current();
  outer.State<First>().value = 7;
  {
    Runtime inner;
    EXPECT_EQ(&Runtime::Current(), &inner);
    EXPECT_EQ(Runtime::Current().State<First>().value, 0) << "the newer run made its own";
    Runtime::Current().State<First>().value = 9;
    Runtime::Current().State<Second>();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"})) << "ended in the reverse order of their making";
  EXPECT_EQ(&Runtime::Current(), &outer);
  EXPECT_EQ(Runtime::Current().State<First>().value, 7);
  ended = nullptr;
  log.clear();
}

TEST(RuntimeTest, TheDataFolderAndThePreferencesAreTheRuns) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "runtime-outer";
  Paths::SetRoot(root);
  Prefs::SetInt("Kept", 3);
  {
    Runtime next;
    EXPECT_TRUE(Paths::Root().empty()) << "a new run starts at the XDG locations";
    Paths::SetRoot(root / "inner");
    EXPECT_FALSE(Prefs::HasKey("Kept")) << "nor the preferences in memory";
    Prefs::SetInt("Kept", 4);
  }
  EXPECT_EQ(Paths::Root(), std::filesystem::absolute(root));
  EXPECT_EQ(Prefs::GetInt("Kept"), 3);
  std::filesystem::remove_all(root);
}

TEST(RuntimeTest, ALightMadeInOneRunLeavesItsOwnListFromAnother) {
  Engine engine;
  Object* a = CreateObject("a");
  Light* light = a->AddComponent<Light>();
  const std::vector<Light*>& outerList = Light::All();
  ASSERT_EQ(std::count(outerList.begin(), outerList.end(), light), 1);
  {
    Runtime next;
    EXPECT_TRUE(Light::All().empty()) << "the new run's list";
    Object* b = CreateObject("b");
    Light* other = b->AddComponent<Light>();
    EXPECT_EQ(Light::All(), std::vector<Light*>{other});
    Destroy(a);
    engine.RunFrames(1);
    EXPECT_EQ(Light::All(), std::vector<Light*>{other}) << "the old light left the old list, not this one";
    EXPECT_TRUE(outerList.empty());
  }
  // b's light outlives its run's list: it is let go, and its destroy is harmless.
  engine.Shutdown();
  EXPECT_TRUE(Light::All().empty());
}

} // namespace
