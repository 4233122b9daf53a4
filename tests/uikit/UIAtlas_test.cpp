// The kit's sprite registry: the kit's own "white" is always there and stands in for unknown names; a registered
// table replaces the previous one, keeps its order, and a name given twice keeps its first entry.
#include "engine/platform/Log.h"
#include "uikit/UIAtlas.h"

#include <gtest/gtest.h>

namespace {
using uikit::UIAtlas;
using uikit::UISpriteData;

class UIAtlasTest : public ::testing::Test {
protected:
  void TearDown() override { UIAtlas::SetTable({}); }
};

TEST_F(UIAtlasTest, TableComesAfterTheKitsWhiteInItsOrder) {
  UIAtlas::SetTable({{"panel", 64, 32, {20, 10, 20, 10}}, {"dot", 16, 16, {}}});
  const auto& all = UIAtlas::All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].name, "white");
  EXPECT_EQ(all[0].width, 8);
  EXPECT_EQ(all[1].name, "panel");
  EXPECT_EQ(all[2].name, "dot");
  const UISpriteData& panel = UIAtlas::Get("panel");
  EXPECT_EQ(panel.height, 32);
  EXPECT_EQ(panel.border, glm::vec4(20, 10, 20, 10));
  EXPECT_EQ(UIAtlas::TextureName("panel"), "ui/panel");
}

TEST_F(UIAtlasTest, UnknownNamesGiveWhiteWithOneLogLinePerName) {
  UIAtlas::SetTable({{"panel", 64, 64, {}}});
  engine::LogCapture log;
  EXPECT_EQ(UIAtlas::Get("no-such-sprite").name, "white");
  EXPECT_EQ(UIAtlas::Get("no-such-sprite").name, "white");
  EXPECT_EQ(log.Count("no-such-sprite"), 1);
  // A later table replaces the earlier one: its sprites are gone.
  UIAtlas::SetTable({{"dot", 16, 16, {}}});
  EXPECT_EQ(UIAtlas::Get("panel").name, "white");
  EXPECT_EQ(UIAtlas::All().size(), 2u);
}

TEST_F(UIAtlasTest, RepeatedNamesKeepTheFirstAndWhiteMayBeReplaced) {
  engine::LogCapture log;
  UIAtlas::SetTable({{"dot", 16, 16, {}}, {"white", 4, 4, {1, 1, 1, 1}}, {"dot", 99, 99, {}}});
  EXPECT_EQ(log.Count("\"dot\" registered twice"), 1);
  const auto& all = UIAtlas::All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].name, "white");
  EXPECT_EQ(all[0].width, 4) << "the table's white takes the kit's place, first";
  EXPECT_EQ(UIAtlas::Get("dot").width, 16);
  EXPECT_EQ(UIAtlas::Get("unknown-after-white").width, 4) << "unknown names give the white in use";
}

} // namespace
