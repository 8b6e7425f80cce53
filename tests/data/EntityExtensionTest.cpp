/*
 * Exercises showing entities from data records, reusing pooled ones and numbering new ones. The
 * fixture writes an entity table and two templates into a temporary asset folder, and ShowEntity
 * then turns a record's type id into a template through that table. Loading finishes in a later
 * frame, so the tests run one frame before looking the entity up by id. TestRide and
 * RestartCounter make initialisation and event subscription countable, which shows whether an
 * instance was reused properly.
 */
#include "data/EntityExtension.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "data/AssetFolder.h"
#include "data/Entity.h"
#include "data/GameServicesFixture.h"
#include "flow/EventReStart.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/engine/Log.h"
#include "platform/framework/EventBus.h"

namespace crash {
namespace {

/// Counts EventReStart while its object is active: it subscribes on enable, unsubscribes on disable.
class RestartCounter : public Component {
 public:
  int Heard = 0;
  void OnEnable() override { GameEntry::Event().Subscribe(EventReStart::EventId(), Handler()); }
  void OnDisable() override { GameEntry::Event().Unsubscribe(EventReStart::EventId(), Handler()); }

 private:
  // Subscribing and unsubscribing build the handler afresh from the same object and method, so
  // that the second call names the same handler as the first.
  EventHandler Handler() { return EventHandler(this, &RestartCounter::OnRestart); }
  void OnRestart(EventSender, const GameEventArgs&) { ++Heard; }
};

// Entity logic that counts its initialisations and carries a RestartCounter, so a test can tell a
// new instance from a pooled one.
class TestRide : public Entity {
 public:
  int Inits = 0;

 protected:
  void OnInit(const void* userData) override {
    Entity::OnInit(userData);
    ++Inits;
    // Initialisation happens once per instance and not once per show, so a reused entity keeps
    // this one counter instead of gaining another.
    Object().AddComponent<RestartCounter>();
  }
};

class EntityExtensionTest : public ::testing::Test {
 protected:
  EntityExtensionTest() : m_Services(m_Assets.Root()) {
    // Type 10000 leads to Ride.tmpl and 10001 to AnimatedRide.tmpl. The table has to be written
    // before LoadTables reads it below.
    m_Assets.Write("DataTables/Entity.txt", "#\tEntity\n\t10000\t\tRide\n\t10001\t\tAnimatedRide\n");
    m_Assets.Write("Entities/AnimatedRide.tmpl", R"({"name": "AnimatedRide", "components": [{"type": "LegacyAnimation"}]})");
    RegisterAnimComponents();
    // The position and scale differ from the defaults, so a test can tell whether the template's
    // values were kept or replaced by the record's.
    m_Assets.Write("Entities/Ride.tmpl", R"({"name": "Ride", "node": {"position": [9, 9, 9], "scale": [2, 2, 2]}})");
    m_Services.LoadTables({"Entity"});
    m_Services.Framework->Entity().AddEntityGroup("MyBike");
    // Makes the class known to the registry, since ShowEntity is given only the string "TestRide".
    EntityLogicRegistry::Instance().Of<TestRide>();
  }

  // Gives null while no such entity is shown, so the tests check the result before using it.
  TestRide* Shown(int id) { return m_Services.Framework->Entity().GetEntityLogic<TestRide>(id); }
  // The event is delivered within the call, so the counter can be read straight afterwards without
  // running a frame.
  void FireRestart() { m_Services.Framework->Event().FireNow(this, ReferencePool::Acquire<EventReStart>()); }

  // Must stay declared before m_Services, whose constructor takes this folder's root; members are
  // initialised in declaration order.
  AssetFolder m_Assets;
  GameServices m_Services;
  LogCapture m_Log;
};

TEST_F(EntityExtensionTest, TheRecordPlacesAndNamesTheEntityAndStaysWithIt) {
  auto data = std::make_unique<MyPlayerData>(-7, 10000);
  data->SetPosition({1, 2, 3});
  data->SetRotation(Quat::Euler(0, 180, 0));
  // The record is about to be moved away, so its address is noted now to check later that the
  // entity holds this very object.
  const EntityData* record = data.get();
  ASSERT_TRUE(EntityExtension::ShowEntity(m_Services.Framework->Entity(), "TestRide", "MyBike", std::move(data)));
  m_Services.RunFrames(1);
  TestRide* ride = Shown(-7);
  ASSERT_NE(ride, nullptr);
  EXPECT_EQ(ride->GetEntityData(), record);
  EXPECT_EQ(ride->Object().Name(), "[Entity -7]");
  EXPECT_EQ(ride->GetNode().LocalPosition(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(ride->GetNode().LocalEulerAngles().y, 180.0f, 1e-3f);
  // The template asks for a scale of 2, so a scale of one shows that the record's placement
  // replaced it.
  EXPECT_EQ(ride->GetNode().LocalScale(), Vec3::One());
  EXPECT_EQ(ride->Object().Parent()->Name(), "Entity Group - MyBike");
  EXPECT_EQ(EntityExtension::TakeEntityData(record), nullptr) << "the entity owns the record now";
}

TEST_F(EntityExtensionTest, TheClipPlayerOfTheEntityIsFoundAtItsFirstInitialisation) {
  EntityService& entities = m_Services.Framework->Entity();
  ASSERT_TRUE(EntityExtension::ShowEntity(entities, "TestRide", "MyBike", std::make_unique<MyPlayerData>(-1, 10000)));
  ASSERT_TRUE(EntityExtension::ShowEntity(entities, "TestRide", "MyBike", std::make_unique<MyPlayerData>(-2, 10001)));
  m_Services.RunFrames(1);
  ASSERT_NE(Shown(-1), nullptr);
  ASSERT_NE(Shown(-2), nullptr);
  EXPECT_EQ(Shown(-1)->CachedAnimation(), nullptr);
  EXPECT_EQ(Shown(-2)->CachedAnimation(), Shown(-2)->GetComponent<LegacyAnimation>());
  // Without this check the comparison above would also pass if both sides were null.
  EXPECT_NE(Shown(-2)->CachedAnimation(), nullptr);
}

TEST_F(EntityExtensionTest, UserDataThatIsNoRecordLeavesTheEntityAsTheTemplateMadeIt) {
  const int notARecord = 5;
  // Goes directly to the service with a path and a class, so no record is looked up or attached.
  // The user data is a plain int, which the entity must not take for a record.
  ASSERT_TRUE(m_Services.Framework->Entity().ShowEntity<TestRide>(3, "Assets/GameMain/Entities/Ride.tmpl", "MyBike",
                                                                   &notARecord));
  m_Services.RunFrames(1);
  TestRide* ride = Shown(3);
  ASSERT_NE(ride, nullptr);
  EXPECT_EQ(ride->GetEntityData(), nullptr);
  EXPECT_EQ(ride->Object().Name(), "Ride");
  EXPECT_EQ(ride->GetNode().LocalPosition(), (Vec3{9, 9, 9}));
}

TEST_F(EntityExtensionTest, NoRecordATypeWithoutARowOrAnUnknownLogicShowsNothing) {
  EntityService& entities = m_Services.Framework->Entity();
  EXPECT_FALSE(EntityExtension::ShowEntity(entities, "TestRide", "MyBike", nullptr));
  EXPECT_FALSE(EntityExtension::ShowEntity(entities, "TestRide", "MyBike", std::make_unique<MyPlayerData>(-1, 424242)));
  EXPECT_FALSE(EntityExtension::ShowMyCar(entities, std::make_unique<MyPlayerData>(-2, 10000)))
      << "no logic class is registered as MyCar";
  // Each refusal must come before a load is started; the frame run afterwards would bring up an
  // entity that had slipped through.
  EXPECT_EQ(entities.LoadingCount(), 0u);
  m_Services.RunFrames(1);
  EXPECT_EQ(entities.EntityCount(), 0u);
}

TEST_F(EntityExtensionTest, APooledEntityShownAgainHearsItsEventsAgain) {
  EntityService& entities = m_Services.Framework->Entity();
  ASSERT_TRUE(EntityExtension::ShowEntity(entities, "TestRide", "MyBike", std::make_unique<MyPlayerData>(-1, 10000)));
  m_Services.RunFrames(1);
  TestRide* first = Shown(-1);
  ASSERT_NE(first, nullptr);
  RestartCounter* counter = first->GetComponent<RestartCounter>();
  FireRestart();
  EXPECT_EQ(counter->Heard, 1);

  // Hiding disables the object, which runs OnDisable and so unsubscribes the counter.
  EntityExtension::HideEntity(entities, *first);
  FireRestart();
  EXPECT_EQ(counter->Heard, 1) << "a hidden entity hears nothing";

  // The id is new but the type and group are the same, so the instance hidden above can serve
  // again.
  ASSERT_TRUE(EntityExtension::ShowEntity(entities, "TestRide", "MyBike", std::make_unique<MyPlayerData>(-2, 10000)));
  m_Services.RunFrames(1);
  ASSERT_EQ(Shown(-2), first) << "the pooled instance is reused";
  EXPECT_EQ(first->Inits, 1);
  FireRestart();
  // Exactly one more than before: a lost subscription would leave 1, and a doubled one could give
  // 3.
  EXPECT_EQ(counter->Heard, 2);
  EXPECT_FALSE(m_Log.Contains(LogLevel::Error, "subscribe"));
}

TEST(EntityExtensionSerialIdTest, TheSpawnsOfARunAreNumberedMinusOneMinusTwoMinusThree) {
  // A process of its own, so no other test has drawn an id before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The "threadsafe" style runs the test program again for this statement, so the id counter
  // starts afresh there. The child reports its result through the exit code, which is 0 only for
  // -1, -2, -3 in that order.
  EXPECT_EXIT(
      {
        GameServices services;
        EntityService& entities = services.Framework->Entity();
        const int a = EntityExtension::GenerateSerialId(entities);
        const int b = EntityExtension::GenerateSerialId(entities);
        const int c = EntityExtension::GenerateSerialId(entities);
        std::exit(a == -1 && b == -2 && c == -3 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(EntityExtensionSerialIdTest, IdsKeepDecreasingAcrossWorlds) {
  int previous = 0;
  for (int world = 0; world < 2; ++world) {
    GameServices services;
    for (int i = 0; i < 3; ++i) {
      const int id = EntityExtension::GenerateSerialId(services.Framework->Entity());
      // The first id is not fixed, because earlier tests in the process may have drawn some; from
      // then on each must be one lower, even when a new world has been built.
      if (previous != 0) EXPECT_EQ(id, previous - 1);
      previous = id;
      EXPECT_LT(id, 0);
    }
  }
}

}  // namespace
}  // namespace crash
