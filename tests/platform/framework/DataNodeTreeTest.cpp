/*
 * Exercises DataNodeTree, a store of typed values addressed by dotted paths. Set creates the nodes
 * along a path, Get and Find read a value back, Has and HasValue tell a bare node from one with a
 * value, and Remove drops a node with all below it. The captured log shows which misuses are
 * reported and which stay quiet.
 */
#include "platform/framework/DataNodeTree.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace crash {
namespace {

class DataNodeTreeTest : public ::testing::Test {
 protected:
  DataNodeTree m_Tree;
  LogCapture m_Log;
};

TEST_F(DataNodeTreeTest, EachValueTypeReadsBackFromItsDottedPath) {
  EXPECT_TRUE(m_Tree.Set("DataNode.CurrentVehicle", "Bike"));
  EXPECT_TRUE(m_Tree.Set("DataNode.ReLifePointIndex", 2));
  EXPECT_TRUE(m_Tree.Set("DataNode.ReLifeTimer", 41.5f));
  EXPECT_TRUE(m_Tree.Set("DataNode.IsReLife", true));

  EXPECT_EQ(m_Tree.Get<std::string>("DataNode.CurrentVehicle"), "Bike");
  EXPECT_EQ(m_Tree.Get<int>("DataNode.ReLifePointIndex"), 2);
  EXPECT_FLOAT_EQ(m_Tree.Get<float>("DataNode.ReLifeTimer"), 41.5f);
  EXPECT_TRUE(m_Tree.Get<bool>("DataNode.IsReLife"));

  const DataNode* parent = m_Tree.GetNode("DataNode");
  ASSERT_NE(parent, nullptr);
  // The four paths share their first name, so they hang below one parent, which exists only to
  // hold them and has no value.
  EXPECT_EQ(parent->ChildCount(), 4);
  EXPECT_FALSE(parent->HasValue());
  EXPECT_EQ(m_Tree.GetNode("DataNode.ReLifeTimer")->FullName(), "DataNode.ReLifeTimer");
}

TEST_F(DataNodeTreeTest, AMissingPathGivesTheFallbackQuietly) {
  EXPECT_EQ(m_Tree.Get<int>("DataNode.ReLifePointIndex"), 0);
  EXPECT_EQ(m_Tree.Get("DataNode.ReLifePointIndex", 5), 5);
  EXPECT_EQ(m_Tree.Find<std::string>("DataNode.CurrentVehicle"), std::nullopt);
  // The reads above must not have created the node they asked for.
  EXPECT_FALSE(m_Tree.Has("DataNode"));
  EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(DataNodeTreeTest, ReadingAsAnotherTypeGivesTheFallbackWithAWarningNamingThePath) {
  m_Tree.Set("DataNode.ReLifeTimer", 12.0f);
  // The fallback -1 differs from 12, so the check would notice if the float were converted instead
  // of refused.
  EXPECT_EQ(m_Tree.Get("DataNode.ReLifeTimer", -1), -1);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "'DataNode.ReLifeTimer' holds a float value, read as int"));
}

TEST_F(DataNodeTreeTest, SettingAgainReplacesTheValueAndItsType) {
  m_Tree.Set("DataNode.GamePlayTime", 3);
  m_Tree.Set("DataNode.GamePlayTime", "00:41");
  EXPECT_EQ(m_Tree.Get<std::string>("DataNode.GamePlayTime"), "00:41");
  // The second Set reuses the node, so the parent still has a single child.
  EXPECT_EQ(m_Tree.GetNode("DataNode")->ChildCount(), 1);
}

TEST_F(DataNodeTreeTest, HasTellsNodesFromValues) {
  m_Tree.Set("A.B.C", 1);
  EXPECT_TRUE(m_Tree.Has("A.B"));
  EXPECT_FALSE(m_Tree.HasValue("A.B"));
  EXPECT_TRUE(m_Tree.HasValue("A.B.C"));
  EXPECT_FALSE(m_Tree.Has("A.C"));
  EXPECT_FALSE(m_Tree.Has("B"));  // names are matched per level, not by suffix
}

TEST_F(DataNodeTreeTest, RemoveTakesTheWholeSubtreeAndLeavesSiblings) {
  m_Tree.Set("A.B.C", 1);
  m_Tree.Set("A.B.D", 2);
  m_Tree.Set("A.E", 3);
  EXPECT_TRUE(m_Tree.Remove("A.B"));
  EXPECT_FALSE(m_Tree.Has("A.B.C"));
  EXPECT_FALSE(m_Tree.Has("A.B.D"));
  EXPECT_EQ(m_Tree.Get<int>("A.E"), 3);
  EXPECT_FALSE(m_Tree.Remove("A.B"));

  m_Tree.Clear();
  EXPECT_FALSE(m_Tree.Has("A"));
}

TEST_F(DataNodeTreeTest, MalformedPathsAreRefused) {
  // Covers an empty path and an empty name at the start, in the middle and at the end.
  for (const char* path : {"", ".", "A.", ".A", "A..B"}) {
    m_Log.Clear();
    EXPECT_FALSE(m_Tree.Set(path, 1)) << path;
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "malformed path")) << path;
    EXPECT_FALSE(m_Tree.Has(path)) << path;
    EXPECT_FALSE(m_Tree.Remove(path)) << path;
  }
  // A path such as "A." or "A..B" begins with a valid name; the empty root shows that the path is
  // refused before a node for A is made.
  EXPECT_EQ(m_Tree.Root().ChildCount(), 0);
}

}  // namespace
}  // namespace crash
