/*
 * Checks that the framework's event classes have distinct ids and readable names, and that an
 * instance seen through its base type reports the id of its class. It also checks that an event
 * released to the pool has its fields emptied before it is handed out again.
 */
#include "platform/framework/EventId.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/framework/CloseUIFormCompleteEventArgs.h"
#include "platform/framework/LoadConfigFailureEventArgs.h"
#include "platform/framework/LoadConfigSuccessEventArgs.h"
#include "platform/framework/LoadDataTableFailureEventArgs.h"
#include "platform/framework/LoadDataTableSuccessEventArgs.h"
#include "platform/framework/LoadDictionaryFailureEventArgs.h"
#include "platform/framework/LoadDictionarySuccessEventArgs.h"
#include "platform/framework/LoadSceneDependencyAssetEventArgs.h"
#include "platform/framework/LoadSceneFailureEventArgs.h"
#include "platform/framework/LoadSceneSuccessEventArgs.h"
#include "platform/framework/LoadSceneUpdateEventArgs.h"
#include "platform/framework/OpenUIFormSuccessEventArgs.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/ShowEntityFailureEventArgs.h"
#include "platform/framework/ShowEntitySuccessEventArgs.h"

namespace crash {
namespace {

// Makes one EventId() call for each class in the order given, so ids[0] belongs to the first
// template argument.
template <class... Events>
std::vector<int> IdsOf() {
  return {Events::EventId()...};
}

TEST(EventIdTest, EveryFrameworkEventClassHasItsOwnStableIdAndName) {
  const std::vector<int> ids =
      IdsOf<LoadConfigSuccessEventArgs, LoadConfigFailureEventArgs, LoadDataTableSuccessEventArgs,
            LoadDataTableFailureEventArgs, LoadDictionarySuccessEventArgs, LoadDictionaryFailureEventArgs,
            LoadSceneSuccessEventArgs, LoadSceneFailureEventArgs, LoadSceneUpdateEventArgs,
            LoadSceneDependencyAssetEventArgs, OpenUIFormSuccessEventArgs, CloseUIFormCompleteEventArgs,
            ShowEntitySuccessEventArgs, ShowEntityFailureEventArgs>();
  // A set drops duplicates, so equal sizes mean that no two of the fourteen classes share an id.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
  EXPECT_EQ(LoadConfigSuccessEventArgs::EventId(), ids[0]);
  EXPECT_EQ(EventClassName(LoadSceneUpdateEventArgs::EventId()), "LoadSceneUpdateEventArgs");
  // An id that belongs to no class still gets a printable text, built from the number.
  EXPECT_EQ(EventClassName(-5), "event -5");
}

TEST(EventIdTest, AnInstanceReportsItsClassId) {
  Pooled<LoadSceneFailureEventArgs> e = ReferencePool::Acquire<LoadSceneFailureEventArgs>();
  const GameEventArgs& base = *e;
  EXPECT_EQ(base.Id(), LoadSceneFailureEventArgs::EventId());
}

TEST(EventIdTest, APooledLoadEventComesBackEmpty) {
  // The address of the result itself serves as user data, a non-null pointer that is easy to
  // compare.
  AssetLoadResult result{"DefaultConfig", "Assets/GameMain/Configs/DefaultConfig.txt", 0.5f, &result, "boom"};
  const LoadConfigFailureEventArgs* first = nullptr;
  {
    Pooled<LoadConfigFailureEventArgs> e = LoadConfigFailureEventArgs::Create(result);
    // Ownership stays with the handle, so the event goes back to the pool at the end of this
    // block.
    first = e.get();
    EXPECT_EQ(e->Name, "DefaultConfig");
    EXPECT_EQ(e->UserData, &result);
  }
  Pooled<LoadConfigFailureEventArgs> again = ReferencePool::Acquire<LoadConfigFailureEventArgs>();
  // With a different object the empty fields below would prove nothing about clearing, so the test
  // stops here.
  ASSERT_EQ(again.get(), first);
  EXPECT_EQ(again->Name, "");
  EXPECT_EQ(again->ErrorMessage, "");
  EXPECT_EQ(again->UserData, nullptr);
}

}  // namespace
}  // namespace crash
