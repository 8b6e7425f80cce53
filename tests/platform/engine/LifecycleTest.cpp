/*
 * Pins down the order in which the world calls into components and frame systems. Recorders write
 * each callback into one shared list, and a test compares that list with the whole expected
 * sequence, so an extra or missing call fails as surely as a misplaced one. Hooks on a recorder
 * change the world from inside a callback, to cover activation, destruction and attachment while a
 * phase is running. Most changes show at once, but Start and the carrying out of a destroy wait
 * for Frame, so many tests run a frame of zero length to trigger them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

// Records every callback as "name:Callback" so tests can compare whole sequences.
struct Recorder : Component {
  // Must be set before the first callback, since Record uses it without a check.
  std::vector<std::string>* Calls = nullptr;
  std::string Label;
  std::function<void(Recorder&, const std::string&)> Hook;  // runs after recording a callback

  void Record(const std::string& what) {
    // Written before the hook runs, so callbacks that the hook sets off land after the one that
    // caused them.
    Calls->push_back(Label + ":" + what);
    if (Hook) Hook(*this, what);
  }
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Adds a recorder whose Awake already counts: Calls is set before AddComponent runs Awake.
  Recorder& AddRecorded(SceneObject& o, const std::string& label) {
    auto r = std::make_unique<Recorder>();
    r->Calls = &calls;
    r->Label = label;
    // Ownership moves to the object here, and on an active object Awake and OnEnable run inside
    // this call. The reference stays usable until the component is destroyed.
    return static_cast<Recorder&>(*o.AttachComponent(std::move(r)));
  }
  std::vector<std::string> calls;  // declared first: the world records into it while it shuts down
  World world;
};

TEST_F(LifecycleTest, FullOrderOverOneFixedStepFrame) {
  SceneObject& o = world.CreateObject("A");
  AddRecorded(o, "a");
  // Exactly one fixed step long, so FixedUpdate appears once.
  world.Frame(0.02f);
  // Taken while the object still exists; the frame after the destroy frees it.
  const ObjectId id = o.Id();
  world.Destroy(o);
  // Zero length is enough to flush the destroy. The object gets no further updates first, so
  // OnDisable follows straight after the LateUpdate of the frame before.
  world.Frame(0.0f);
  const std::vector<std::string> expected{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update",
                                          "a:LateUpdate", "a:OnDisable", "a:OnDestroy"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(world.FindObject(id), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivationOnly) {
  SceneObject& o = world.CreateObject("A");
  o.SetActive(false);
  AddRecorded(o, "a");
  EXPECT_TRUE(calls.empty());
  o.SetActive(true);
  o.SetActive(false);
  o.SetActive(true);
  // Start has waited through all the toggling and runs once, in the first frame that finds the
  // component active. No time passes, so there is no FixedUpdate.
  world.Frame(0.0f);
  const std::vector<std::string> expected{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable", "a:Start",
                                          "a:Update", "a:LateUpdate"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, ActivationRunsParentFirstAndDeactivationChildrenFirst) {
  SceneObject& parent = world.CreateObject("P");
  SceneObject& child = world.CreateObject("C", &parent);
  // Switched off before the recorders are attached, so neither wakes early and the whole order
  // comes from the SetActive calls below.
  parent.SetActive(false);
  AddRecorded(parent, "p");
  AddRecorded(child, "c");
  parent.SetActive(true);
  parent.SetActive(false);
  const std::vector<std::string> expected{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable", "c:OnDisable", "p:OnDisable"};
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child keeps its own flag while its parent is off, which is why it comes back with the
  // parent.
  EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(LifecycleTest, DeactivatingAnObjectFromItsOwnUpdateStopsItsCallbacksThatFrame) {
  SceneObject& o = world.CreateObject("A");
  Recorder& r = AddRecorded(o, "a");
  world.Frame(0.0f);
  // Drops the start-up callbacks, so that the next frame is compared alone.
  calls.clear();
  r.Hook = [](Recorder& self, const std::string& what) {
    // OnDisable runs inside this call, and the LateUpdate that would have followed in the same
    // frame is left out.
    if (what == "Update") self.Object().SetActive(false);
  };
  world.Frame(0.0f);
  const std::vector<std::string> expected{"a:Update", "a:OnDisable"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, ActivatingAnotherObjectInsideOnEnableWakesItAtOnce) {
  SceneObject& a = world.CreateObject("A");
  SceneObject& b = world.CreateObject("B");
  b.SetActive(false);
  AddRecorded(b, "b");
  // a must be off while its recorder is attached; otherwise OnEnable would have passed before the
  // hook is set.
  a.SetActive(false);
  Recorder& ra = AddRecorded(a, "a");
  ra.Hook = [&](Recorder&, const std::string& what) {
    if (what == "OnEnable") b.SetActive(true);
  };
  a.SetActive(true);
  const std::vector<std::string> expected{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, DestroyInsideUpdateIsDeferredToTheEndOfTheFrame) {
  SceneObject& a = world.CreateObject("A");
  SceneObject& b = world.CreateObject("B");
  Recorder& ra = AddRecorded(a, "a");
  AddRecorded(b, "b");
  world.Frame(0.0f);
  calls.clear();
  ra.Hook = [&](Recorder&, const std::string& what) {
    // b comes after a in the update order, so its own Update is still ahead when the destroy is
    // asked for.
    if (what == "Update") world.Destroy(b);
  };
  world.Frame(0.0f);
  // b was asked to go during a's Update: no further callbacks, then disable and destroy at frame end.
  const std::vector<std::string> expected{"a:Update", "a:LateUpdate", "b:OnDisable", "b:OnDestroy"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(world.Find("B"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenFirst) {
  SceneObject& parent = world.CreateObject("P");
  SceneObject& child = world.CreateObject("C", &parent);
  AddRecorded(parent, "p");
  AddRecorded(child, "c");
  calls.clear();
  // Asking for the parent is enough: the child goes with it, and its callbacks finish before the
  // parent's begin.
  world.Destroy(parent);
  world.Frame(0.0f);
  const std::vector<std::string> expected{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, OnDestroyThatDestroysAnotherObjectIsFlushedInTheSameFrame) {
  SceneObject& a = world.CreateObject("A");
  SceneObject& b = world.CreateObject("B");
  Recorder& ra = AddRecorded(a, "a");
  AddRecorded(b, "b");
  ra.Hook = [&](Recorder&, const std::string& what) {
    // Runs while the end-of-frame flush is already under way, so the flush has to pick up requests
    // that arrive during it. A single pass over the requests known at its start would leave b for
    // the next frame.
    if (what == "OnDestroy") world.Destroy(b);
  };
  world.Destroy(a);
  world.Frame(0.0f);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsNextFrame) {
  SceneObject& o = world.CreateObject("A");
  Recorder& r = AddRecorded(o, "a");
  world.Frame(0.0f);
  calls.clear();
  r.Hook = [&](Recorder&, const std::string& what) {
    // The count keeps this to one addition: from the second frame on the object has two recorders.
    // The new one wakes at once but gets no LateUpdate in this frame, as it has not started.
    if (what == "Update" && o.GetComponents<Recorder>().size() == 1) AddRecorded(o, "n");
  };
  world.Frame(0.0f);
  world.Frame(0.0f);
  const std::vector<std::string> expected{"a:Update",   "n:Awake",  "n:OnEnable", "a:LateUpdate",
                                          "n:Start",    "a:Update", "n:Update",   "a:LateUpdate",
                                          "n:LateUpdate"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesButKeepsItsObjectAlive) {
  SceneObject& o = world.CreateObject("A");
  Recorder& r = AddRecorded(o, "a");
  world.Frame(0.0f);
  calls.clear();
  r.SetEnabled(false);
  world.Frame(0.0f);
  // No frame follows, so OnEnable ends the list. The frame run while disabled adds nothing between
  // the two entries.
  r.SetEnabled(true);
  const std::vector<std::string> expected{"a:OnDisable", "a:OnEnable"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  SceneObject& o = world.CreateObject("A");
  AddRecorded(o, "a");
  auto fixedCount = [&] { return std::count(calls.begin(), calls.end(), "a:FixedUpdate"); };
  // 60 frames of 1/60 s add up to 1 s, and 1 / 0.02 = 50 steps. A frame is shorter than a step, so
  // the remainder has to carry over from frame to frame.
  for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(fixedCount(), 50);  // one second of 0.02 s steps
  calls.clear();
  // At scale 0 no game time builds up for fixed steps, while the unscaled delta still shows the
  // real frame length.
  world.GetTime().SetTimeScale(0);
  for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(fixedCount(), 0);
  EXPECT_FLOAT_EQ(world.GetTime().DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(world.GetTime().UnscaledDeltaTime(), 1.0f / 60.0f);
}

// A system that, on its first update, adds another system ordered before itself and removes a third.
struct CountingSystem : FrameSystem {
  int Updates = 0;
  std::function<void()> OnFirst;
  void EarlyUpdate(float, float) override {
    // Counted before the call, so OnFirst runs once at most and the count is already right inside
    // it.
    if (Updates++ == 0 && OnFirst) OnFirst();
  }
};

TEST_F(LifecycleTest, SystemsAddedOrRemovedMidPhaseTakeEffectAfterIt) {
  CountingSystem first, added, removed;
  world.AddSystem(first, 10);
  world.AddSystem(removed, 20);
  first.OnFirst = [&] {
    // Order 0 sorts ahead of the running system at 10, which shifts that system's place in the
    // list in the middle of the phase.
    world.AddSystem(added, 0);
    world.RemoveSystem(removed);
  };
  world.Frame(0.0f);
  EXPECT_EQ(first.Updates, 1);  // the re-sort did not run it twice
  EXPECT_EQ(added.Updates, 0);
  // The removed system was due after the first one in this same phase, yet its turn is skipped: a
  // removal counts at once, while an addition waits for the next frame.
  EXPECT_EQ(removed.Updates, 0);
  world.Frame(0.0f);
  EXPECT_EQ(first.Updates, 2);
  EXPECT_EQ(added.Updates, 1);
  EXPECT_EQ(removed.Updates, 0);
}

// Only the callbacks a type overrides run; an override in a base in between counts.
struct UpdatingBase : Component {
  std::vector<std::string>* Calls = nullptr;
  std::string Label;
  void Update() override { Calls->push_back(Label + ":Update"); }
};
// Overrides nothing itself; the Update inherited from UpdatingBase is what puts it in the update
// phase.
struct DerivedUpdater : UpdatingBase {};
struct LateOnly : UpdatingBase {
  // Empty, but still an override, so the type counts for the update phase and simply records
  // nothing there.
  void Update() override {}
  void LateUpdate() override { Calls->push_back(Label + ":LateUpdate"); }
};
// Checked at compile time: the phases follow from the type alone, with no component built.
static_assert(PhasesOf<Component>() == 0);
static_assert(PhasesOf<DerivedUpdater>() == kUpdatePhase);
static_assert(PhasesOf<LateOnly>() == (kUpdatePhase | kLateUpdatePhase));
static_assert(PhasesOf<Recorder>() == kEveryPhase);

template <class T> void AddLabelled(SceneObject& o, std::vector<std::string>& calls, std::string label) {
  T* c = o.AddComponent<T>();
  // Setting this after AddComponent is fine for the types used here, since they record nothing in
  // Awake or OnEnable. A Recorder needs it earlier, as AddRecorded does.
  c->Calls = &calls;
  c->Label = std::move(label);
}

TEST_F(LifecycleTest, EachPhaseRunsItsComponentsInCreationOrderWhateverTheirTypes) {
  SceneObject& first = world.CreateObject("First");
  SceneObject& second = world.CreateObject("Second");
  // Attached to the second object first, so the expected order can come from the order of
  // attachment and not from that of the objects.
  AddLabelled<DerivedUpdater>(second, calls, "d1");
  AddLabelled<LateOnly>(first, calls, "l1");
  AddLabelled<LateOnly>(second, calls, "l2");
  AddLabelled<DerivedUpdater>(first, calls, "d2");
  world.Frame(0.0f);
  const std::vector<std::string> expected{"d1:Update", "d2:Update", "l1:LateUpdate", "l2:LateUpdate"};
  EXPECT_EQ(calls, expected);
  calls.clear();
  world.Destroy(second);
  world.Frame(0.0f);
  // A second frame shows that the order of the remaining components holds after the destroyed ones
  // are gone.
  world.Frame(0.0f);
  const std::vector<std::string> afterDestroy{"d2:Update", "l1:LateUpdate", "d2:Update", "l1:LateUpdate"};
  EXPECT_EQ(calls, afterDestroy);
}

TEST_F(LifecycleTest, SendMessageReachesOnlyComponentsThatAnswerIt) {
  SceneObject& o = world.CreateObject("Receiver");
  Recorder& a = AddRecorded(o, "a");
  AddRecorded(o, "b");
  std::string got;
  // The handler belongs to this one component. The recorder labelled b has none, and SendMessage
  // still returns true because one component answered.
  a.OnMessage("OnReward", [&](const std::string& arg) { got = arg; });
  EXPECT_TRUE(o.SendMessage("OnReward", "Bike"));
  EXPECT_EQ(got, "Bike");
  EXPECT_FALSE(o.SendMessage("Unknown"));
}

}  // namespace
}  // namespace crash
