/*
 * Drives a scene service frame by frame and checks what it reports and what it builds in the
 * world. A load is requested with an asset name and then moves forward as frames run, ending in a
 * success or a failure event that recorders on the bus collect. The tests compare those events
 * with the service's own state queries and with the objects and active scene found in the world.
 * Requests that cannot start are refused by the return value of the call, so waiting for an event
 * makes sense after an accepted request.
 */
#include "platform/framework/SceneService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/FrameworkTestWorld.h"
#include "platform/framework/LoadSceneFailureEventArgs.h"
#include "platform/framework/LoadSceneSuccessEventArgs.h"
#include "platform/framework/LoadSceneUpdateEventArgs.h"

namespace crash::test {
namespace {

// The fixture writes this file as "Scenes/Menu.scene", so "Assets/GameMain/" is the prefix that
// callers put before the path used on disk.
constexpr const char* kMenuAsset = "Assets/GameMain/Scenes/Menu.scene";
constexpr const char* kMenuScene = R"({"objects": [
  {"name": "MenuRoot", "components": [{"type": "TestLifecycleCounter"}], "children": [{"name": "Title"}]},
  {"name": "MenuCamera"}
]})";

class SceneServiceTest : public FrameworkTestWorld {
 protected:
  SceneServiceTest() { WriteAsset("Scenes/Menu.scene", kMenuScene); }

  SceneService& Scenes() { return Framework().Scene(); }

  /// Runs frames until the load's end has been dispatched (at most `limit`).
  void FramesUntilDone(int limit = 20) {
    // Stops at the first recorded event of either kind. An event left from an earlier load ends
    // the wait before a single frame runs, so a test that waits twice must clear the recorder in
    // between.
    for (int i = 0; i < limit && m_Succeeded.Events.empty() && m_Failed.Events.empty(); ++i) Frames();
  }

  EventRecorder<LoadSceneUpdateEventArgs> m_Progress{Bus()};
  EventRecorder<LoadSceneSuccessEventArgs> m_Succeeded{Bus()};
  EventRecorder<LoadSceneFailureEventArgs> m_Failed{Bus()};
};

TEST_F(SceneServiceTest, ASceneLoadsOverLaterUpdatesAndBecomesTheActiveScene) {
  // Only the address matters: it travels through the load as user data and must come back
  // unchanged in the events.
  const int procedure = 0;
  // The last argument is the build index, which is read back from the finished scene below.
  ASSERT_TRUE(Scenes().LoadScene(kMenuAsset, 0, &procedure, 1));
  EXPECT_TRUE(Scenes().SceneIsLoading(kMenuAsset));
  Frames();
  EXPECT_EQ(m_World.Find("MenuRoot"), nullptr) << "nothing is built before the file is read and parsed";

  FramesUntilDone();
  ASSERT_EQ(m_Succeeded.Events.size(), 1u);
  EXPECT_EQ(m_Succeeded.Events[0].SceneAssetName, kMenuAsset);
  EXPECT_EQ(m_Succeeded.Events[0].UserData, &procedure);
  EXPECT_TRUE(m_Failed.Events.empty());

  SceneObject* root = m_World.Find("MenuRoot");
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->FindChild("Title"), nullptr);
  EXPECT_EQ(root->GetComponent<LifecycleCounter>()->Awakes, 1);
  EXPECT_EQ(root->GetScene().Name(), "Menu");
  EXPECT_EQ(root->GetScene().BuildIndex(), 1);
  EXPECT_EQ(&m_World.ActiveScene(), &root->GetScene());
  EXPECT_EQ(Scenes().GetScene(kMenuAsset), &root->GetScene());
  EXPECT_TRUE(Scenes().SceneIsLoaded(kMenuAsset));
  EXPECT_FALSE(Scenes().SceneIsLoading(kMenuAsset));
  EXPECT_EQ(Scenes().GetLoadedSceneAssetNames(), std::vector<std::string>{kMenuAsset});
}

TEST_F(SceneServiceTest, ProgressRisesStepByStepForABigScene) {
  // A comment makes the file several read slices long.
  const std::string padding(SceneService::kReadSliceBytes * 5 / 2, 'x');
  // Two and a half slices of padding plus the scene text need a third read. Three reads and one
  // parse give the four progress events that are the least accepted below.
  WriteAsset("Scenes/Big.scene", "/* " + padding + " */" + kMenuScene);
  const int procedure = 0;
  Scenes().LoadScene("Assets/GameMain/Scenes/Big.scene", 0, &procedure);
  FramesUntilDone();
  ASSERT_EQ(m_Succeeded.Events.size(), 1u);
  ASSERT_GE(m_Progress.Events.size(), 4u) << "three slices read, then parsed";
  float last = 0.0f;
  for (const LoadSceneUpdateEventArgs& e : m_Progress.Events) {
    EXPECT_EQ(e.SceneAssetName, "Assets/GameMain/Scenes/Big.scene");
    EXPECT_EQ(e.UserData, &procedure);
    // Strict comparison from 0 means that the first report is already above zero and that no value
    // is repeated. Reaching 1.0 is left to the success event.
    EXPECT_GT(e.Progress, last);
    EXPECT_LT(e.Progress, 1.0f);
    last = e.Progress;
  }
}

TEST_F(SceneServiceTest, AFailedLoadNamesTheFileAndTheProblemAndBuildsNothing) {
  WriteAsset("Scenes/Bad.scene", "{\"objects\": [\n  {\"name\": \"A\",}\n]}");
  WriteAsset("Scenes/Typo.scene", R"({"objects": [{"name": "LevelRoot", "components": [{"type": "Mien"}]}]})");
  WriteAsset("Scenes/Holes.scene", R"({"objects": [{"template": "Entities/Gone.tmpl", "name": "dilei"}]})");
  struct Case {
    const char* Asset;
    const char* Message;
  };
  // The cases fail at different depths: no file, a trailing comma that JSON forbids, a component
  // type nobody registered, and a template file that is absent. The later two also name the object
  // concerned.
  const Case cases[] = {
      {"Assets/GameMain/Scenes/Nope.scene", "Scenes/Nope.scene: file not found"},
      {"Assets/GameMain/Scenes/Bad.scene", "Scenes/Bad.scene: not valid JSON"},
      {"Assets/GameMain/Scenes/Typo.scene", "Scenes/Typo.scene: LevelRoot: unknown component type \"Mien\""},
      {"Assets/GameMain/Scenes/Holes.scene", "Scenes/Holes.scene: dilei: template \"Entities/Gone.tmpl\": file not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Asset);
    // Without this, the previous case's failure would make FramesUntilDone return at once and the
    // checks would read the old event.
    m_Failed.Events.clear();
    const int procedure = 0;
    // Counted before the load so that a half-built scene left in the world would show as a
    // difference.
    const std::size_t scenes = m_World.Scenes().size();
    ASSERT_TRUE(Scenes().LoadScene(c.Asset, 0, &procedure));
    FramesUntilDone();
    ASSERT_EQ(m_Failed.Events.size(), 1u);
    EXPECT_EQ(m_Failed.Events[0].SceneAssetName, c.Asset);
    EXPECT_EQ(m_Failed.Events[0].UserData, &procedure);
    // Searches for a part of the message, so the parser may add details such as a position.
    EXPECT_NE(m_Failed.Events[0].ErrorMessage.find(c.Message), std::string::npos) << m_Failed.Events[0].ErrorMessage;
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, c.Message));
    EXPECT_FALSE(Scenes().SceneIsLoaded(c.Asset));
    EXPECT_FALSE(Scenes().SceneIsLoading(c.Asset));
    EXPECT_EQ(m_World.Scenes().size(), scenes);
  }
  EXPECT_TRUE(m_Succeeded.Events.empty());
}

TEST_F(SceneServiceTest, ASceneIsLoadedOnceAtATime) {
  ASSERT_TRUE(Scenes().LoadScene(kMenuAsset));
  EXPECT_FALSE(Scenes().LoadScene(kMenuAsset));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "the scene is loading already"));
  FramesUntilDone();
  EXPECT_FALSE(Scenes().LoadScene(kMenuAsset));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "the scene is loaded already"));
  // The ".." steps lead out of the asset folder. The call itself refuses this, with no need to run
  // frames.
  EXPECT_FALSE(Scenes().LoadScene("Assets/GameMain/../../secret.scene"));
}

TEST_F(SceneServiceTest, UnloadingDestroysTheScenesObjectsAndAllowsALoadAgain) {
  Scenes().LoadScene(kMenuAsset);
  FramesUntilDone();
  SceneObject* root = m_World.Find("MenuRoot");
  ASSERT_NE(root, nullptr);
  // Copied while the object is alive. After the unload the pointer must not be followed, but an id
  // can still be looked up.
  const ObjectId rootId = root->Id();
  // The framework's own objects live in the persistent scene and stay.
  SceneObject& framework = Framework().RootObject();

  // Unloading has two stages. At once the scene stops counting as loaded and the persistent scene
  // becomes active; the objects are gone after the next frame, which also ends the unloading
  // state.
  ASSERT_TRUE(Scenes().UnloadScene(kMenuAsset));
  EXPECT_FALSE(Scenes().SceneIsLoaded(kMenuAsset));
  EXPECT_TRUE(Scenes().SceneIsUnloading(kMenuAsset));
  EXPECT_EQ(&m_World.ActiveScene(), &m_World.PersistentScene());
  EXPECT_TRUE(Scenes().GetLoadedSceneAssetNames().empty());
  Frames();
  EXPECT_EQ(m_World.FindObject(rootId), nullptr);
  EXPECT_FALSE(Scenes().SceneIsUnloading(kMenuAsset));
  EXPECT_EQ(m_World.FindObject(framework.Id()), &framework);

  EXPECT_FALSE(Scenes().UnloadScene(kMenuAsset));
  // The first load's success is still recorded and would end the next wait immediately.
  m_Succeeded.Events.clear();
  ASSERT_TRUE(Scenes().LoadScene(kMenuAsset));
  FramesUntilDone();
  EXPECT_EQ(m_Succeeded.Events.size(), 1u);
  EXPECT_NE(m_World.Find("MenuRoot"), nullptr);
}

TEST_F(SceneServiceTest, UnloadingALoadingSceneCancelsIt) {
  Scenes().LoadScene(kMenuAsset);
  // One frame gets the load under way without building anything, as the first test shows, so the
  // unload meets it halfway.
  Frames();
  ASSERT_TRUE(Scenes().UnloadScene(kMenuAsset));
  Frames(5);
  EXPECT_TRUE(m_Succeeded.Events.empty());
  EXPECT_EQ(m_World.Find("MenuRoot"), nullptr);
}

TEST_F(SceneServiceTest, AHigherPriorityLoadRunsFirst) {
  WriteAsset("Scenes/Game.scene", R"({"objects": [{"name": "GameRoot"}]})");
  Scenes().LoadScene(kMenuAsset, 0, nullptr);
  Scenes().LoadScene("Assets/GameMain/Scenes/Game.scene", 5, nullptr);
  // FramesUntilDone would stop at the first success, and this test needs both to see their order.
  for (int i = 0; i < 20 && m_Succeeded.Events.size() < 2; ++i) Frames();
  ASSERT_EQ(m_Succeeded.Events.size(), 2u);
  EXPECT_EQ(m_Succeeded.Events[0].SceneAssetName, "Assets/GameMain/Scenes/Game.scene");
  // Game was requested second but finishes first because 5 outranks 0, which leaves Menu as the
  // last to finish.
  EXPECT_EQ(&m_World.ActiveScene(), &m_World.Find("MenuRoot")->GetScene()) << "the last loaded is active";
}

TEST_F(SceneServiceTest, ASceneUnloadedBehindTheServicesBackIsForgotten) {
  Scenes().LoadScene(kMenuAsset);
  FramesUntilDone();
  // Goes straight to the world, so the service is not told by its own UnloadScene and has to
  // notice within the next frame.
  m_World.UnloadScene(*Scenes().GetScene(kMenuAsset));
  Frames();
  EXPECT_FALSE(Scenes().SceneIsLoaded(kMenuAsset));
  EXPECT_EQ(Scenes().GetScene(kMenuAsset), nullptr);
  // A stale record would make this call fail as "loaded already".
  EXPECT_TRUE(Scenes().LoadScene(kMenuAsset));
}

}  // namespace
}  // namespace crash::test
