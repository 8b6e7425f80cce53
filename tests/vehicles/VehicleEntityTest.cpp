// The four vehicles' entity logics live for one ride: each hides itself on the first ride-ending
// event and hears nothing more until it is shown again; a pooled instance shown again reacts
// again, once. And the Player logic, which the game never shows.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/AssetFolder.h"
#include "data/EntityExtension.h"
#include "data/GameServicesFixture.h"
#include "data/MyPlayerData.h"
#include "flow/EventOpenResult.h"
#include "flow/EventReLife.h"
#include "flow/EventReStart.h"
#include "platform/engine/Log.h"
#include "platform/framework/EntityService.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "vehicles/FlyChair.h"
#include "vehicles/MyBike.h"
#include "vehicles/MyCar.h"
#include "vehicles/MyMotorBike.h"
#include "vehicles/Player.h"
#include "vehicles/RegisterVehicleComponents.h"

namespace crash {
namespace {

/// Counts how often its object was deactivated: each hide deactivates the entity's object.
class HideCounter final : public Component {
 public:
  // The count stays with the pooled instance, so it adds up over rides: 1 after the first hide, 2
  // after the second.
  int Hides = 0;
  void OnDisable() override { ++Hides; }
};

// One vehicle per test run. Group also becomes the test's name suffix, and TypeId must match a row
// of the Entity table that the fixture writes.
struct VehicleCase {
  const char* Group;
  int TypeId;
  // Takes ownership of the data, so each show needs a freshly made MyPlayerData.
  std::function<bool(EntityService&, std::unique_ptr<MyPlayerData>)> Show;
};

class VehicleEntityTest : public ::testing::TestWithParam<VehicleCase> {
 protected:
  // The order matters: the table and templates must be on disk before LoadTables and the later
  // shows read them, and each vehicle's group must exist before the vehicle is shown.
  VehicleEntityTest() : m_Services(m_Assets.Root()) {
    m_Assets.Write("DataTables/Entity.txt",
                   "#\tEntity\n\t10000\t\tMyBike\n\t10001\t\tMyCar\n\t10002\t\tFlyChair\n\t10003\t\tMyMotorBike\n");
    // Each template holds nothing but a name, such as {"name": "MyCar"}. The objects have no
    // bodies, wheels or riders from the template, which keeps these tests to the entity logic.
    for (const char* name : {"MyBike", "MyCar", "FlyChair", "MyMotorBike", "Player"})
      m_Assets.Write(std::string("Entities/") + name + ".tmpl", std::string(R"({"name": ")") + name + "\"}");
    m_Services.LoadTables({"Entity"});
    for (const char* group : {"MyBike", "MyCar", "FlyChair", "MyMotorBike"}) Entities().AddEntityGroup(group);
    RegisterVehicleComponents();
  }

  EntityService& Entities() { return m_Services.Framework->Entity(); }
  EventBus& Bus() { return m_Services.Framework->Event(); }

  /// Shows the vehicle of the case with entity id `id` and returns its logic once shown.
  VehicleEntity* ShowVehicle(int id) {
    const VehicleCase& c = GetParam();
    EXPECT_TRUE(c.Show(Entities(), std::make_unique<MyPlayerData>(id, c.TypeId)));
    // The show call only asks for the entity. Its logic is looked up after a frame has run,
    // because that is when the service shows it.
    m_Services.RunFrames(1);
    auto* vehicle = Entities().GetEntityLogic<VehicleEntity>(id);
    // An instance from the pool still carries the counter of its first show. Adding another would
    // start a second count beside the one Hides() reads. A null vehicle is passed on for the
    // test's own ASSERT_NE to report.
    if (vehicle && !vehicle->GetComponent<HideCounter>()) vehicle->Object().AddComponent<HideCounter>();
    return vehicle;
  }
  // The counter is dereferenced unchecked, so pass only vehicles that came from ShowVehicle.
  int Hides(VehicleEntity& vehicle) { return vehicle.GetComponent<HideCounter>()->Hides; }

  template <class E>
  void FireNow() {
    Bus().FireNow(this, ReferencePool::Acquire<E>());
  }
  // Sums the handlers of the three ride-ending events: 3 for one shown vehicle that listens once
  // to each, 0 once it has let go of them all. A double subscription after a second show would
  // push it above 3.
  int Listeners() {
    return Bus().HandlerCount(EventReStart::EventId()) + Bus().HandlerCount(EventOpenResult::EventId()) +
           Bus().HandlerCount(EventReLife::EventId());
  }

  // Must stay declared before m_Services, which is constructed from its root folder. Members are
  // built in declaration order and destroyed in reverse.
  AssetFolder m_Assets;
  GameServices m_Services;
  LogCapture m_Log;
};

TEST_P(VehicleEntityTest, HidesOnTheFirstRideEndingEventAndHearsNoMore) {
  VehicleEntity* vehicle = ShowVehicle(-1);
  ASSERT_NE(vehicle, nullptr);
  EXPECT_EQ(Bus().HandlerCount(EventReStart::EventId()), 1);
  EXPECT_EQ(Bus().HandlerCount(EventOpenResult::EventId()), 1);
  EXPECT_EQ(Bus().HandlerCount(EventReLife::EventId()), 1);

  // FireNow delivers at once, so the checks below hold without running another frame.
  FireNow<EventOpenResult>();
  EXPECT_FALSE(Entities().HasEntity(-1));
  EXPECT_EQ(Hides(*vehicle), 1);
  EXPECT_EQ(Listeners(), 0);

  // A vehicle that had dropped only the handler of the event that hid it would react here and try
  // to hide a second time.
  FireNow<EventReStart>();
  FireNow<EventReLife>();
  EXPECT_EQ(Hides(*vehicle), 1);
  EXPECT_FALSE(m_Log.Contains(LogLevel::Warning, "")) << "a second hide was attempted";
  EXPECT_FALSE(m_Log.Contains(LogLevel::Error, ""));
}

TEST_P(VehicleEntityTest, APooledVehicleShownAgainReactsAgainOncePerEvent) {
  VehicleEntity* first = ShowVehicle(-1);
  ASSERT_NE(first, nullptr);
  FireNow<EventReLife>();
  ASSERT_FALSE(Entities().HasEntity(-1));

  VehicleEntity* second = ShowVehicle(-2);
  // The tests below lean on this identity: the counter sits on the instance, so two rides add up
  // to 2 only if both used the same object.
  ASSERT_EQ(second, first) << "the hidden instance is taken from the pool";
  EXPECT_EQ(Listeners(), 3);
  // The first ride ended on EventReLife and this one ends on EventReStart, so the second
  // subscription is tried with a different event from the first.
  FireNow<EventReStart>();
  EXPECT_FALSE(Entities().HasEntity(-2));
  EXPECT_EQ(Hides(*second), 2);
  FireNow<EventOpenResult>();
  EXPECT_EQ(Hides(*second), 2);
  EXPECT_FALSE(m_Log.Contains(LogLevel::Error, ""));
}

TEST_P(VehicleEntityTest, HiddenThroughTheServiceItHearsNoLaterEvent) {
  VehicleEntity* vehicle = ShowVehicle(-1);
  ASSERT_NE(vehicle, nullptr);
  // Here the service does the hiding and no event is involved, so the vehicle must unsubscribe as
  // part of being hidden and not just inside its event handlers.
  ASSERT_TRUE(Entities().HideEntity(-1));
  EXPECT_EQ(Listeners(), 0);
  FireNow<EventReStart>();
  FireNow<EventOpenResult>();
  FireNow<EventReLife>();
  EXPECT_EQ(Hides(*vehicle), 1);
  EXPECT_FALSE(m_Log.Contains(LogLevel::Warning, ""));
}

TEST_P(VehicleEntityTest, HideEntitySafeLeavesAnEntityTheServiceNoLongerHoldsAlone) {
  VehicleEntity* vehicle = ShowVehicle(-1);
  ASSERT_NE(vehicle, nullptr);
  Entities().HideEntity(-1);
  // Drops what showing and hiding logged, so that the empty log below speaks for HideEntitySafe
  // alone.
  m_Log.Clear();
  // The pointer is still usable after the hide because the service keeps the instance in its pool.
  vehicle->HideEntitySafe();
  EXPECT_EQ(Hides(*vehicle), 1);
  EXPECT_TRUE(m_Log.Entries().empty()) << "nothing was asked of the service";
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, VehicleEntityTest,
    ::testing::Values(VehicleCase{"MyBike", 10000, EntityExtension::ShowMyBike},
                      VehicleCase{"MyCar", 10001, EntityExtension::ShowMyCar},
                      VehicleCase{"FlyChair", 10002, EntityExtension::ShowFlyChair},
                      VehicleCase{"MyMotorBike", 10003, EntityExtension::ShowMyMotorBike}),
    [](const ::testing::TestParamInfo<VehicleCase>& info) { return std::string(info.param.Group); });

// Player needs a fixture of its own: it has no row in the Entity table here, so it is shown
// through the service directly, with no user data.
class PlayerEntityTest : public ::testing::Test {
 protected:
  PlayerEntityTest() : m_Services(m_Assets.Root()) {
    m_Assets.Write("Entities/Player.tmpl", R"({"name": "Player"})");
    m_Services.Framework->Entity().AddEntityGroup("Player");
    RegisterVehicleComponents();
  }
  Player* Show(int id) {
    // The path asked for carries the prefix Assets/GameMain/, while the file was written as
    // Entities/Player.tmpl under the asset root. The show works only if both lead to the same
    // file.
    EXPECT_TRUE(m_Services.Framework->Entity().ShowEntity(id, "Player", "Assets/GameMain/Entities/Player.tmpl", "Player",
                                                          EntityService::DefaultPriority, nullptr));
    m_Services.RunFrames(1);
    return m_Services.Framework->Entity().GetEntityLogic<Player>(id);
  }
  void FireOpenResult() { m_Services.Framework->Event().FireNow(this, ReferencePool::Acquire<EventOpenResult>()); }

  AssetFolder m_Assets;
  GameServices m_Services;
  LogCapture m_Log;
};

TEST_F(PlayerEntityTest, OnTheWinItLogsAndHidesItself) {
  ASSERT_NE(Show(-5), nullptr);
  FireOpenResult();
  EXPECT_FALSE(m_Services.Framework->Entity().HasEntity(-5));
  std::vector<std::string> lines;
  // Other messages are skipped, but order and repeats still count: a second "Hide" would make the
  // list four long and fail the comparison.
  for (const LogEntry& e : m_Log.Entries())
    if (e.Message == "OnGameSuc" || e.Message == "Hide2" || e.Message == "Hide") lines.push_back(e.Message);
  EXPECT_EQ(lines, (std::vector<std::string>{"OnGameSuc", "Hide2", "Hide"}));
}

TEST_F(PlayerEntityTest, ShownAgainFromThePoolItStaysDeafAndHidesWithoutErrors) {
  ASSERT_NE(Show(-5), nullptr);
  FireOpenResult();
  Player* again = Show(-6);
  ASSERT_NE(again, nullptr);
  m_Log.Clear();
  FireOpenResult();
  EXPECT_TRUE(m_Services.Framework->Entity().HasEntity(-6)) << "it subscribes only when first initialised";
  // The event did not end this ride, so the test hides the entity itself and then checks that
  // neither step logged an error.
  EXPECT_TRUE(m_Services.Framework->Entity().HideEntity(-6));
  EXPECT_FALSE(m_Log.Contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace crash
