/*
 * Checks the node searches of Tool on small object trees built in a World, and the conversion
 * between Language and its numbers. One search goes down from a node and collects by name prefix,
 * the other climbs from a node to find a component.
 */
#include "data/Tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/EnumUtility.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

class Marker : public Component {};
class OtherMarker : public Component {};

std::vector<std::string> Names(const std::vector<Node*>& nodes) {
  std::vector<std::string> names;
  for (Node* node : nodes) names.push_back(node->Owner().Name());
  return names;
}

TEST(ToolTest, FindAllChildTakesNamesStartingWithThePrefixBreadthFirstParentIncluded) {
  World world;
  SceneObject& level = world.CreateObject("dileiLevel");
  SceneObject& a = world.CreateObject("dilei", &level);
  world.CreateObject("Dilei", &level);
  SceneObject& group = world.CreateObject("group", &level);
  world.CreateObject("dilei (3)", &group).SetActive(false);
  world.CreateObject("mine_dilei", &group);
  world.CreateObject("dileiA", &level);
  world.CreateObject("dile", &a);
  // Level by level: the start node, then its matching children, then the grandchild under "group",
  // which is searched although its own name fails. Case counts, the prefix must come first, and an
  // inactive object is still found.
  EXPECT_EQ(Names(Tool::FindAllChild(level.GetNode(), "dilei")),
            (std::vector<std::string>{"dileiLevel", "dilei", "dileiA", "dilei (3)"}));
  EXPECT_TRUE(Tool::FindAllChild(group.GetNode(), "chilun").empty());
}

TEST(ToolTest, FindComponentFromParentTakesTheNearestCarrierStartingAtTheNodeItself) {
  World world;
  SceneObject& root = world.CreateObject("Root");
  SceneObject& middle = world.CreateObject("Middle", &root);
  SceneObject& leaf = world.CreateObject("Leaf", &middle);
  Marker* onRoot = root.AddComponent<Marker>();
  Marker* onMiddle = middle.AddComponent<Marker>();
  EXPECT_EQ(Tool::FindComponentFromParent<Marker>(leaf.GetNode()), onMiddle);
  EXPECT_EQ(Tool::FindComponentFromParent<Marker>(middle.GetNode()), onMiddle);
  EXPECT_EQ(Tool::FindComponentFromParent<Marker>(root.GetNode()), onRoot);
  // No ancestor carries this type, so the climb passes the root and ends in null.
  EXPECT_EQ(Tool::FindComponentFromParent<OtherMarker>(leaf.GetNode()), nullptr);
}

TEST(EnumUtilityTest, LanguagesCrossAsTheirNumbersAndAnUnknownNumberIsUnspecified) {
  EXPECT_EQ(EnumUtility::EnumConvertToInt(Language::Korean), 28);
  EXPECT_EQ(EnumUtility::IntConvertToEnum<Language>(14), Language::English);
  // A number without an enumerator must not be cast through as an invalid Language.
  EXPECT_EQ(EnumUtility::IntConvertToEnum<Language>(999), Language::Unspecified);
  EXPECT_EQ(EnumUtility::IntConvertToEnum<Language>(-1), Language::Unspecified);
}

}  // namespace
}  // namespace crash
