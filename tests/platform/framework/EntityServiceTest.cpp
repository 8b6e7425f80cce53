/*
 * Runs EntityService inside a test world and follows entities from request to pool. ShowEntity
 * checks and queues a request, the next frame builds or reuses an instance, and the success or
 * failure event reaches its listeners one frame later. HideEntity returns an instance to its
 * group's pool, where a later show with the same logic class can pick it up. RecordingVehicle
 * writes down each callback it gets, so tests can compare their order and number. Other tests
 * cover refused requests, attachment, objects destroyed from outside and shutdown.
 */
#include "platform/framework/EntityService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/FrameworkTestWorld.h"
#include "platform/framework/ShowEntityFailureEventArgs.h"
#include "platform/framework/ShowEntitySuccessEventArgs.h"

namespace crash::test {
namespace {

constexpr const char* kBikeAsset = "Assets/GameMain/Entities/Bike.tmpl";
// Tests rely on each part: layer 8 is what hiding has to restore, the counter component records
// awakes, enables and disables, and Seat is the node that riders attach to.
constexpr const char* kBikeTemplate = R"({"name": "Bike", "layer": 8,
  "components": [{"type": "TestLifecycleCounter"}],
  "children": [{"name": "Seat", "node": {"position": [0, 1, 0]}}]})";

/// The data a spawn hands to the entity; only its identity travels.
struct SpawnData {
  int TypeId = 0;
};

class EntityServiceTest : public FrameworkTestWorld {
 protected:
  // The template and the group have to exist before a test shows its first bike; a show into an
  // unknown group is refused.
  EntityServiceTest() {
    WriteAsset("Entities/Bike.tmpl", kBikeTemplate);
    Entities().AddEntityGroup("MyBike");
  }

  EntityService& Entities() { return Framework().Entity(); }

  RecordingVehicle* Vehicle(int id) { return Entities().GetEntityLogic<RecordingVehicle>(id); }

  /// Shows the bike with `id` and runs the frame that builds it.
  RecordingVehicle& ShowBike(int id, const void* userData = nullptr) {
    // These are EXPECT checks because a failing ASSERT returns without a value, which a function
    // that returns a reference cannot do. Just one frame runs here, so the success event is still
    // queued on return; tests that look at m_Shown need another frame.
    EXPECT_TRUE(Entities().ShowEntity<RecordingVehicle>(id, kBikeAsset, "MyBike", userData));
    Frames();
    RecordingVehicle* vehicle = Vehicle(id);
    EXPECT_NE(vehicle, nullptr) << "entity " << id << " was not shown";
    return *vehicle;
  }

  EventRecorder<ShowEntitySuccessEventArgs> m_Shown{Bus()};
  EventRecorder<ShowEntityFailureEventArgs> m_Failed{Bus()};
};

TEST_F(EntityServiceTest, AShowCompletesInTheNextUpdateAndItsEventCarriesTheUserData) {
  const SpawnData data{3};
  ASSERT_TRUE(Entities().ShowEntity<RecordingVehicle>(-1, kBikeAsset, "MyBike", &data));
  // Between the request and the next frame the id counts as loading, not as shown.
  EXPECT_TRUE(Entities().IsLoadingEntity(-1));
  EXPECT_FALSE(Entities().HasEntity(-1));

  Frames();
  EXPECT_FALSE(Entities().IsLoadingEntity(-1));
  ASSERT_TRUE(Entities().HasEntity(-1));
  RecordingVehicle& bike = *Vehicle(-1);
  EXPECT_EQ(bike.Calls, (std::vector<std::string>{"Init", "Show"}));
  EXPECT_EQ(bike.LastUserData, &data);
  EXPECT_EQ(bike.Id(), -1);
  EXPECT_TRUE(m_Shown.Events.empty()) << "the event is queued for the bus's next dispatch";

  // The second frame dispatches the event that the first one queued.
  Frames();
  ASSERT_EQ(m_Shown.Events.size(), 1u);
  const ShowEntitySuccessEventArgs& e = m_Shown.Events[0];
  EXPECT_EQ(e.EntityId, -1);
  EXPECT_EQ(*e.LogicType, typeid(RecordingVehicle));
  EXPECT_EQ(e.Logic, &bike);
  EXPECT_EQ(e.UserData, &data);
  EXPECT_TRUE(m_Failed.Events.empty());
}

TEST_F(EntityServiceTest, EntitiesLiveBelowTheirGroupsNodeNamedAfterTheGroup) {
  RecordingVehicle& bike = ShowBike(-1);
  SceneObject* group = m_World.Find("Entity Group - MyBike");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group, &Entities().GetEntityGroup("MyBike")->Object());
  EXPECT_EQ(group->Path(), "Framework/Entity Instances/Entity Group - MyBike");
  // The entity's object is named after the template and not after its id, so it is found through
  // its parent here.
  EXPECT_EQ(bike.Object().Parent(), group);
  EXPECT_EQ(&bike.Entity().Group(), Entities().GetEntityGroup("MyBike"));
  EXPECT_EQ(bike.Object().Name(), "Bike");
  EXPECT_NE(bike.Object().FindChild("Seat"), nullptr) << "the template's tree is built";
}

TEST_F(EntityServiceTest, AHiddenInstanceIsReusedInitialisedOnceAndShownAgain) {
  RecordingVehicle& bike = ShowBike(-1);
  SceneObject& object = bike.Object();
  LifecycleCounter& counter = *object.GetComponent<LifecycleCounter>();
  object.SetLayerRecursively(3);  // what a game might do while riding

  // Hiding deactivates the object and puts it into the pool instead of destroying it, so the
  // references taken above stay usable for the checks below.
  ASSERT_TRUE(Entities().HideEntity(-1));
  EXPECT_FALSE(Entities().HasEntity(-1));
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_EQ(object.Layer(), 8) << "hiding restores the template's layer";
  EXPECT_EQ(counter.Disables, 1);
  EXPECT_EQ(bike.Calls, (std::vector<std::string>{"Init", "Show", "Hide", "Recycle"}));
  EXPECT_EQ(Entities().GetEntityGroup("MyBike")->PooledCount(), 1);

  // A different id gets the same object and logic back. Show runs a second time but Init does not,
  // and the component is enabled again without a second awake.
  RecordingVehicle& again = ShowBike(-2);
  EXPECT_EQ(&again, &bike);
  EXPECT_EQ(&again.Object(), &object);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(again.Id(), -2);
  EXPECT_EQ(bike.Count("Init"), 1);
  EXPECT_EQ(bike.Count("Show"), 2);
  EXPECT_EQ(counter.Awakes, 1);
  EXPECT_EQ(counter.Enables, 2) << "a component on the entity hears its enable again";
  EXPECT_EQ(Entities().GetEntityGroup("MyBike")->PooledCount(), 0);
}

TEST_F(EntityServiceTest, PoolingKeepsLogicClassesApart) {
  RecordingVehicle& bike = ShowBike(-1);
  Entities().HideEntity(-1);
  // Asset and group match the pooled bike and only the logic class differs. Handing out the pooled
  // object would give the car a vehicle's logic, so a new instance has to be built.
  ASSERT_TRUE(Entities().ShowEntity<RecordingCar>(-2, kBikeAsset, "MyBike"));
  Frames();
  RecordingCar* car = Entities().GetEntityLogic<RecordingCar>(-2);
  ASSERT_NE(car, nullptr);
  EXPECT_NE(&car->Object(), &bike.Object());
  EXPECT_EQ(car->Count("Init"), 1);
}

TEST_F(EntityServiceTest, AMissingTemplateFiresTheFailureWithTheAssetNameAndUserData) {
  const SpawnData data;
  // The request itself is accepted, since the file is looked for only when the entity is built.
  // The first frame then fails to build it and the second delivers the event.
  ASSERT_TRUE(Entities().ShowEntity<RecordingVehicle>(-4, "Assets/GameMain/Entities/Nope.tmpl", "MyBike", &data));
  Frames(2);
  EXPECT_FALSE(Entities().HasEntity(-4));
  EXPECT_FALSE(Entities().IsLoadingEntity(-4));
  EXPECT_TRUE(m_Shown.Events.empty());
  ASSERT_EQ(m_Failed.Events.size(), 1u);
  const ShowEntityFailureEventArgs& e = m_Failed.Events[0];
  EXPECT_EQ(e.EntityId, -4);
  EXPECT_EQ(e.EntityAssetName, "Assets/GameMain/Entities/Nope.tmpl");
  EXPECT_EQ(e.EntityGroupName, "MyBike");
  EXPECT_EQ(e.UserData, &data);
  EXPECT_NE(e.ErrorMessage.find("Entities/Nope.tmpl: file not found"), std::string::npos) << e.ErrorMessage;
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Entities/Nope.tmpl"));
}

TEST_F(EntityServiceTest, ADamagedTemplateFailsNamingTheFileAndTheProblem) {
  WriteAsset("Entities/Broken.tmpl", R"({"name": "Broken", "components": [{"type": "NoSuchComponent"}]})");
  Entities().ShowEntity<RecordingVehicle>(-5, "Assets/GameMain/Entities/Broken.tmpl", "MyBike");
  Frames(2);
  ASSERT_EQ(m_Failed.Events.size(), 1u);
  // The message gives the file, then the object inside the template, then the problem.
  EXPECT_NE(m_Failed.Events[0].ErrorMessage.find("Entities/Broken.tmpl: Broken: unknown component type \"NoSuchComponent\""),
            std::string::npos)
      << m_Failed.Events[0].ErrorMessage;
}

TEST_F(EntityServiceTest, ShowsThatCannotBeMetAreRefusedAtOnceWithAClearError) {
  ShowBike(-1);
  // No frame runs after this, so -2 is still loading while the cases below are tried and -1 is
  // already shown.
  ASSERT_TRUE(Entities().ShowEntity<RecordingVehicle>(-2, kBikeAsset, "MyBike"));
  struct Case {
    const char* Name;
    int Id;
    const char* Group;
    const char* Asset;
    const char* Message;
  };
  // The last two cases use the free id -3, so only the group or the asset name can be the reason
  // for the refusal.
  const Case cases[] = {
      {"shown id", -1, "MyBike", kBikeAsset, "cannot show entity -1 from \"Assets/GameMain/Entities/Bike.tmpl\": the id is already taken"},
      {"loading id", -2, "MyBike", kBikeAsset, "cannot show entity -2 from \"Assets/GameMain/Entities/Bike.tmpl\": an entity with this id is already loading"},
      {"unknown group", -3, "MyCar", kBikeAsset, "entity group \"MyCar\" does not exist"},
      {"empty asset", -3, "MyBike", "", "the asset name is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    m_Log.Clear();
    EXPECT_FALSE(Entities().ShowEntity<RecordingVehicle>(c.Id, c.Asset, c.Group));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, c.Message)) << (m_Log.Entries().empty() ? "" : m_Log.Entries()[0].Message);
  }
  Frames(2);
  // The two are -1 and the pending -2, which the frames above completed.
  EXPECT_EQ(Entities().EntityCount(), 2u) << "the refused shows left the shown ones alone";
  EXPECT_EQ(Vehicle(-1)->Count("Show"), 1);
  // A request refused at once is answered by the return value and an error in the log; the failure
  // event is kept for requests that were accepted.
  EXPECT_TRUE(m_Failed.Events.empty());
}

TEST_F(EntityServiceTest, AnIdIsFreeAgainOnceItsEntityIsHidden) {
  ShowBike(-1);
  Entities().HideEntity(-1);
  // The id is free as soon as HideEntity returns, without a frame in between.
  EXPECT_TRUE(Entities().ShowEntity<RecordingVehicle>(-1, kBikeAsset, "MyBike"));
}

TEST_F(EntityServiceTest, AGroupNameIsTakenOnce) {
  EXPECT_FALSE(Entities().AddEntityGroup("MyBike"));
  EXPECT_FALSE(Entities().AddEntityGroup(""));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "entity group \"MyBike\" exists already"));
  // Neither the repeated nor the empty name added a group, so only the fixture's own is left.
  EXPECT_EQ(Entities().EntityGroupCount(), 1u);
}

TEST_F(EntityServiceTest, HidingALoadingEntityDropsTheRequest) {
  Entities().ShowEntity<RecordingVehicle>(-1, kBikeAsset, "MyBike");
  // Hiding an id that is still loading succeeds and cancels the request. The second call below
  // finds nothing under that id and gets a warning.
  EXPECT_TRUE(Entities().HideEntity(-1));
  Frames(2);
  EXPECT_FALSE(Entities().HasEntity(-1));
  EXPECT_TRUE(m_Shown.Events.empty());
  EXPECT_FALSE(Entities().HideEntity(-1));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "cannot hide entity -1: it is neither shown nor loading"));
}

TEST_F(EntityServiceTest, HigherPriorityShowsCompleteFirst) {
  Entities().ShowEntity<RecordingVehicle>(-1, kBikeAsset, "MyBike", 0, nullptr);
  Entities().ShowEntity<RecordingVehicle>(-2, kBikeAsset, "MyBike", 10, nullptr);
  Entities().ShowEntity<RecordingVehicle>(-3, kBikeAsset, "MyBike", 0, nullptr);
  Frames(2);
  ASSERT_EQ(m_Shown.Events.size(), 3u);
  // Priority 10 goes ahead of both requests with 0, which keep the order they were made in.
  EXPECT_EQ(m_Shown.Events[0].EntityId, -2);
  EXPECT_EQ(m_Shown.Events[1].EntityId, -1);
  EXPECT_EQ(m_Shown.Events[2].EntityId, -3);
}

TEST_F(EntityServiceTest, ALogicTypeCanBeShownByItsRegisteredName) {
  // Asking the registry for the type first makes its name known, so this test does not depend on
  // others having used the class.
  EntityLogicRegistry::Instance().Of<RecordingVehicle>();
  EXPECT_TRUE(Entities().ShowEntity(-1, "RecordingVehicle", kBikeAsset, "MyBike", 0, nullptr));
  EXPECT_FALSE(Entities().ShowEntity(-2, "NoSuchLogic", kBikeAsset, "MyBike", 0, nullptr));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "no entity logic type is registered as \"NoSuchLogic\""));
  Frames();
  EXPECT_NE(Vehicle(-1), nullptr);
}

TEST_F(EntityServiceTest, HideAllHidesEveryShownEntityAndDropsEveryRequest) {
  ShowBike(-1);
  ShowBike(-2);
  Entities().ShowEntity<RecordingVehicle>(-3, kBikeAsset, "MyBike");
  // Taken before hiding, because the lookup by id finds shown entities only.
  RecordingVehicle& first = *Vehicle(-1);
  Entities().HideAllLoadingEntities();
  Entities().HideAllLoadedEntities();
  EXPECT_EQ(Entities().EntityCount(), 0u);
  EXPECT_EQ(Entities().LoadingCount(), 0u);
  EXPECT_FALSE(first.Object().ActiveSelf());
  // An ordinary hide must be distinguishable from the one at shutdown, which sets this flag.
  EXPECT_FALSE(first.LastHideWasShutdown);
  // Enough frames for a show to complete and report, so a request that had survived would be seen
  // here.
  Frames(2);
  EXPECT_FALSE(Entities().HasEntity(-3));
}

TEST_F(EntityServiceTest, OnUpdateRunsEveryFrameWhileShown) {
  RecordingVehicle& bike = ShowBike(-1);
  // The frame that showed the bike may already have updated it, so the test counts from here and
  // not from zero.
  const int before = bike.Updates;
  Frames(3);
  EXPECT_EQ(bike.Updates, before + 3);
  Entities().HideEntity(-1);
  Frames(2);
  EXPECT_EQ(bike.Updates, before + 3);
}

TEST_F(EntityServiceTest, AnEntityMayHideItselfAndOthersFromItsUpdate) {
  RecordingVehicle& first = ShowBike(-1);
  RecordingVehicle& second = ShowBike(-2);
  // Both bikes are told to hide -2. The first one shown is updated first, so -2 disappears in the
  // middle of the pass over the entities, and its unchanged update count shows that the pass skips
  // it.
  first.Service = &Entities();
  first.HideOnUpdate = -2;
  second.Service = &Entities();
  second.HideOnUpdate = -2;
  const int secondUpdates = second.Updates;
  Frames();
  EXPECT_FALSE(Entities().HasEntity(-2));
  EXPECT_TRUE(Entities().HasEntity(-1));
  EXPECT_EQ(second.Updates, secondUpdates) << "hidden by an earlier entity's update, it is skipped";
}

TEST_F(EntityServiceTest, AGroupKeepsAtMostItsCapacityOfHiddenInstances) {
  // The middle value is the capacity: this group keeps one hidden instance.
  Entities().AddEntityGroup("Small", {60.0f, 1, 60.0f});
  // Both are shown before either is hidden. Otherwise the second show would reuse the first
  // instance and there would be only one to pool.
  for (int id : {-1, -2}) Entities().ShowEntity<RecordingVehicle>(id, kBikeAsset, "Small");
  Frames();
  RecordingVehicle& first = *Vehicle(-1);
  RecordingVehicle& second = *Vehicle(-2);
  SceneObject& secondObject = second.Object();
  Entities().HideEntity(-1);
  // The pool already holds the first bike, so adding the second goes over the capacity of 1 and
  // pushes out the one that has been hidden longer.
  Entities().HideEntity(-2);
  EXPECT_EQ(Entities().GetEntityGroup("Small")->PooledCount(), 1);
  EXPECT_TRUE(first.Object().IsDestroyRequested()) << "the longest hidden goes";
  EXPECT_FALSE(secondObject.IsDestroyRequested());
  Frames();
  Entities().ShowEntity<RecordingVehicle>(-3, kBikeAsset, "Small");
  Frames();
  // The survivor is the instance that the next show gets.
  EXPECT_EQ(&Vehicle(-3)->Object(), &secondObject);
}

TEST_F(EntityServiceTest, HiddenInstancesExpireAfterTheirGroupsTime) {
  Entities().AddEntityGroup("Brief", {0.5f, 16, 1.0f});
  Entities().ShowEntity<RecordingVehicle>(-1, kBikeAsset, "Brief");
  Frames();
  // The id is kept instead of a reference, because the object is expected to be gone later and a
  // lookup by id can then answer with null.
  const ObjectId object = Vehicle(-1)->Object().Id();
  Entities().HideEntity(-1);
  Frames(30);  // half a second
  EXPECT_NE(m_World.FindObject(object), nullptr);
  // After 30 frames the instance must still be there; after 90 in all, one and a half seconds, it
  // must have expired.
  Frames(60);
  EXPECT_EQ(m_World.FindObject(object), nullptr);
  EXPECT_EQ(Entities().GetEntityGroup("Brief")->PooledCount(), 0);

  Entities().ShowEntity<RecordingVehicle>(-2, kBikeAsset, "Brief");
  Frames();
  ASSERT_NE(Vehicle(-2), nullptr);
  EXPECT_EQ(Vehicle(-2)->Count("Init"), 1) << "a fresh instance";
}

TEST_F(EntityServiceTest, AnEntityDestroyedOutsideTheServiceIsForgottenNotReused) {
  RecordingVehicle& bike = ShowBike(-1);
  // The service is not told about this. It has to notice during the next frame that the object has
  // gone, drop the entity and log a warning.
  m_World.Destroy(bike.Object());
  Frames();
  EXPECT_FALSE(Entities().HasEntity(-1));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "lost its object"));

  RecordingVehicle& pooled = ShowBike(-2);
  Entities().HideEntity(-2);
  // The same for an instance waiting in the pool: it must leave the pool with its object and never
  // be handed to a later show.
  m_World.Destroy(pooled.Object());
  Frames();
  RecordingVehicle& fresh = ShowBike(-3);
  EXPECT_EQ(fresh.Count("Init"), 1);
  EXPECT_EQ(Entities().GetEntityGroup("MyBike")->PooledCount(), 0);
}

TEST_F(EntityServiceTest, ALogicWhoseObjectIsGoingIsLetGoOfAtOnce) {
  RecordingVehicle& bike = ShowBike(-1);
  m_World.Destroy(bike.Object());  // freed at the end of the frame
  // Hides by logic reference instead of by id. The object is already marked for destruction, so it
  // is neither pooled nor given a Hide call; the service only forgets it.
  Entities().HideEntity(bike);
  EXPECT_FALSE(bike.Available());
  EXPECT_FALSE(Entities().HideEntity(bike)) << "the service holds nothing of it any more";
  EXPECT_EQ(bike.Id(), 0);
  EXPECT_EQ(bike.Count("Hide"), 0) << "a dying instance gets no callbacks";
  // The object is freed in this frame, so the checks on the bike have to come before it.
  Frames();
  EXPECT_EQ(Entities().EntityCount(), 0u);
}

TEST_F(EntityServiceTest, AttachedEntitiesFollowTheirParentAndAreHiddenWithIt) {
  RecordingVehicle& bike = ShowBike(-1);
  RecordingVehicle& rider = ShowBike(-2);
  SceneObject& seat = *bike.Object().FindChild("Seat");
  const int userData = 0;
  // The child's id comes first, then the parent's. The node decides where below the parent the
  // child is placed, here the seat.
  ASSERT_TRUE(Entities().AttachEntity(-2, -1, &seat.GetNode(), &userData));
  EXPECT_EQ(rider.Object().Parent(), &seat);
  EXPECT_EQ(rider.Calls.back(), "AttachTo");
  EXPECT_EQ(bike.Calls.back(), "Attached");
  EXPECT_EQ(rider.LastUserData, &userData);
  EXPECT_EQ(Entities().GetEntity(-2)->Parent(), Entities().GetEntity(-1));

  EXPECT_FALSE(Entities().AttachEntity(-1, -2)) << "a parent cannot go below its own child";
  EXPECT_FALSE(Entities().AttachEntity(-1, -1));
  // The node belongs to an unrelated object and not to the parent's tree, so the attachment is
  // refused.
  EXPECT_FALSE(Entities().AttachEntity(-2, -1, &m_World.CreateObject("Elsewhere").GetNode()));

  Entities().HideEntity(-1);
  EXPECT_FALSE(Entities().HasEntity(-2)) << "hiding the parent hides the attached child";
  EXPECT_EQ(rider.Object().Parent(), &Entities().GetEntityGroup("MyBike")->Object())
      << "the child is back below its group";
  // The last three calls show the order: the rider is detached from its parent before it is hidden
  // and recycled.
  const std::vector<std::string> tail(rider.Calls.end() - 3, rider.Calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"DetachFrom", "Hide", "Recycle"}));
  // The rider is hidden once, through its parent, and not again as an entity of its own.
  EXPECT_EQ(rider.Count("Hide"), 1);
}

TEST_F(EntityServiceTest, ShutdownHidesEveryEntityAsAShutdown) {
  RecordingVehicle& bike = ShowBike(-1);
  Framework().Shutdown();
  EXPECT_TRUE(bike.LastHideWasShutdown);
  // After shutdown the service accepts no new shows.
  EXPECT_FALSE(Entities().ShowEntity<RecordingVehicle>(-2, kBikeAsset, "MyBike"));
}

}  // namespace
}  // namespace crash::test
