// Every test starts as a new run of the game: a Runtime of its own, made before the test's fixture and ended after
// it, so the data folder, the preferences, the settings, the game state, the services and the render lists one test
// left never reach the next (as each host makes one for its run). Linked into every test program.
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FreshRuntime : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { runtime_ = std::make_unique<engine::Runtime>(); }
  void OnTestEnd(const ::testing::TestInfo&) override { runtime_.reset(); }

  std::unique_ptr<engine::Runtime> runtime_;
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRuntime);
  return true;
}();

} // namespace
