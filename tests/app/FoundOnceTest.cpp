// Components found once below an object are visited as a fresh search would find them: in
// depth-first order, leaving out those deactivated, destroyed with their object, or removed alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FoundOnce.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

struct Marker : Component {};

std::vector<std::string> Visited(const FoundOnce<Marker>& found, const World& world) {
  std::vector<std::string> names;
  found.ForEachActive(world, [&](const Marker& m) { names.push_back(m.Object().Name()); });
  return names;
}

TEST(FoundOnceTest, VisitsWhatAFreshSearchFinds) {
  World world;
  SceneObject& root = world.CreateObject("Root");
  SceneObject& a = world.CreateObject("A", &root);
  SceneObject& a1 = world.CreateObject("A1", &a);
  SceneObject& b = world.CreateObject("B", &root);
  SceneObject& c = world.CreateObject("C", &root);
  SceneObject& d = world.CreateObject("D", &root);
  for (SceneObject* o : {&a1, &a, &b, &c, &d}) o->AddComponent<Marker>();
  c.SetActive(false);  // inactive when found: visited once it is active again

  FoundOnce<Marker> found;
  found.Find(root);
  EXPECT_EQ(Visited(found, world), (std::vector<std::string>{"A", "A1", "B", "D"}));

  c.SetActive(true);
  a.SetActive(false);
  world.Destroy(b);
  world.Destroy(*d.GetComponent<Marker>());
  world.Frame(0.0f);
  EXPECT_EQ(Visited(found, world), (std::vector<std::string>{"C"}));
  std::vector<std::string> fresh;
  for (const Marker* m : root.GetComponentsInChildren<Marker>()) fresh.push_back(m->Object().Name());
  EXPECT_EQ(fresh, Visited(found, world));
}

}  // namespace
}  // namespace crash
