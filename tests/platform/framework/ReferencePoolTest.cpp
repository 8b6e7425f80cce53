/*
 * Checks how ReferencePool lends out objects and takes them back. Acquire returns a Pooled handle;
 * when the handle goes, the object is cleared and waits in the pool of its class for the next
 * Acquire. The tests follow this through object addresses and the counters from Info.
 */
#include "platform/framework/ReferencePool.h"

#include <gtest/gtest.h>

#include <string>

namespace crash {
namespace {

// Each test uses its own class, so the process-wide counters start at zero.
template <int N>
struct Note : IReference {
  std::string Text;
  // Clear leaves this count standing, so it shows how often the object went back.
  int Clears = 0;
  void Clear() override {
    Text.clear();
    ++Clears;
  }
};

TEST(ReferencePoolTest, AReleasedObjectIsClearedAndHandedOutAgain) {
  using Item = Note<1>;
  Item* first = nullptr;
  {
    Pooled<Item> item = ReferencePool::Acquire<Item>();
    item->Text = "payload";
    first = item.get();
    EXPECT_EQ(ReferencePool::Info<Item>().Using, 1);
    EXPECT_EQ(ReferencePool::Info<Item>().Unused, 0);
  }
  // A copy of the counters, taken before the next Acquire changes them.
  const ReferencePoolInfo afterRelease = ReferencePool::Info<Item>();
  EXPECT_EQ(afterRelease.Using, 0);
  EXPECT_EQ(afterRelease.Unused, 1);
  EXPECT_EQ(afterRelease.Released, 1);

  Pooled<Item> again = ReferencePool::Acquire<Item>();
  // The same address together with Created still at 1 shows reuse, not a new allocation.
  EXPECT_EQ(again.get(), first);
  EXPECT_EQ(again->Text, "");
  EXPECT_EQ(again->Clears, 1);
  EXPECT_EQ(ReferencePool::Info<Item>().Created, 1);
  EXPECT_EQ(ReferencePool::Info<Item>().Acquired, 2);
}

TEST(ReferencePoolTest, AnEmptyPoolMakesAnotherObjectWhileOthersAreOut) {
  using Item = Note<2>;
  Pooled<Item> a = ReferencePool::Acquire<Item>();
  Pooled<Item> b = ReferencePool::Acquire<Item>();
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(ReferencePool::Info<Item>().Created, 2);
  EXPECT_EQ(ReferencePool::Info<Item>().Using, 2);
}

TEST(ReferencePoolTest, AHandleMovedToItsBaseStillReturnsToTheClassPool) {
  using Item = Note<3>;
  // The handle keeps its way back to the pool of Item although its static type is now the
  // interface.
  Pooled<IReference> base = ReferencePool::Acquire<Item>();
  base.reset();
  EXPECT_EQ(ReferencePool::Info<Item>().Unused, 1);
  EXPECT_EQ(ReferencePool::Info<Item>().Using, 0);
}

TEST(ReferencePoolTest, PoolsOfDifferentClassesDoNotMix) {
  using A = Note<4>;
  using B = Note<5>;
  { Pooled<A> a = ReferencePool::Acquire<A>(); }
  Pooled<B> b = ReferencePool::Acquire<B>();
  EXPECT_EQ(ReferencePool::Info<A>().Unused, 1);
  EXPECT_EQ(ReferencePool::Info<B>().Created, 1);
}

TEST(ReferencePoolTest, ClearUnusedDropsWaitingObjectsOnly) {
  using Item = Note<6>;
  Pooled<Item> kept = ReferencePool::Acquire<Item>();
  { Pooled<Item> returned = ReferencePool::Acquire<Item>(); }
  // Of the two objects, one waits in the pool and is dropped; the one held by `kept` stays valid
  // and still counts as in use.
  ReferencePool::ClearUnused();
  EXPECT_EQ(ReferencePool::Info<Item>().Unused, 0);
  EXPECT_EQ(ReferencePool::Info<Item>().Using, 1);
  kept->Text = "still usable";
  EXPECT_EQ(kept->Text, "still usable");
}

}  // namespace
}  // namespace crash
