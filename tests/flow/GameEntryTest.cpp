/*
 * Builds a framework and a root object by hand, attaches the components a case needs, and lets one
 * world frame start them. In that frame the entry component gathers the built-in data, the
 * optional advertising service and the framework's services into a static registry, then starts
 * the entrance procedure. The tests read the registry back through its static getters. Because the
 * registry is static, a test that fills it also has to empty it, by destroying the root object or
 * by clearing it directly.
 */
#include "flow/GameEntry.h"

#include <gtest/gtest.h>

#include "flow/AdvertisingService.h"
#include "flow/BuiltinDataComponent.h"
#include "flow/ProcedureLaunch.h"
#include "flow/ProcedureSplash.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "support/TempDirectory.h"

namespace crash {
namespace {

class CountingAds final : public Component, public AdvertisingService {
 public:
  // A counter rather than a flag, so that a second initialisation would fail the test as well as a
  // missing one.
  int Inits = 0;
  void Init() override { ++Inits; }
  // The launch asks for nothing else.
  void RequestInterstitial() override {}
  void RequestRewardedVideo(const std::string&) override {}
  void OpenCustomerService() override {}
  void OpenPrivacyPolicy() override {}
  void RequestQuit() override {}
};

/// A framework with the game's root object built the way the game assembles it.
class GameEntryTest : public ::testing::Test {
 protected:
  GameEntryTest() {
    FrameworkSettings settings;
    settings.AssetsRoot = CRASHLINE_ASSETS_DIR;
    settings.SaveDirectory = m_Save.Path();
    m_Framework = std::make_unique<FrameworkRoot>(m_World, std::move(settings));
    std::vector<std::unique_ptr<Procedure>> procedures;
    // The procedures are registered but not started; that is left to the entry component when the
    // root object starts.
    procedures.push_back(std::make_unique<ProcedureLaunch>());
    procedures.push_back(std::make_unique<ProcedureSplash>());
    m_Framework->Procedure().Initialize(std::move(procedures));
    m_Root = &m_World.CreateObjectInScene("Crashline", m_World.PersistentScene());
  }
  ~GameEntryTest() override { m_Framework->Shutdown(); }

  TempDirectory m_Save;
  // The framework is built on a reference to this world, and members are destroyed in reverse
  // order, so the world has to stay declared before it.
  World m_World;
  std::unique_ptr<FrameworkRoot> m_Framework;
  SceneObject* m_Root = nullptr;
  LogCapture m_Log;
};

TEST_F(GameEntryTest, StartingFillsTheRegistryAndEntersTheFirstProcedure) {
  BuiltinDataComponent* builtin = m_Root->AddComponent<BuiltinDataComponent>();
  CountingAds* ads = m_Root->AddComponent<CountingAds>();
  m_Root->AddComponent<GameEntry>()->SetEntranceProcedure(typeid(ProcedureLaunch));
  EXPECT_FALSE(GameEntry::IsReady()) << "nothing is looked up before the object starts";
  m_World.Frame(1.0f / 60.0f);
  ASSERT_TRUE(GameEntry::IsReady());
  // Addresses are compared, so the registry must hand out the framework's own services and not
  // equal copies.
  EXPECT_EQ(&GameEntry::Setting(), &m_Framework->Setting());
  EXPECT_EQ(&GameEntry::Procedure(), &m_Framework->Procedure());
  EXPECT_EQ(&GameEntry::UI(), &m_Framework->UI());
  EXPECT_EQ(&GameEntry::BuiltinData(), builtin);
  EXPECT_EQ(GameEntry::Ad(), ads);
  EXPECT_EQ(ads->Inits, 1) << "the launch initialised the advertising component";
  EXPECT_TRUE(m_Framework->Procedure().IsCurrent<ProcedureSplash>()) << "entered and updated in the first frame";
  m_World.Destroy(*m_Root);
  m_World.Frame(1.0f / 60.0f);
  EXPECT_FALSE(GameEntry::IsReady()) << "the registry goes with the root object";
}

TEST_F(GameEntryTest, WithoutAnAdvertisingComponentTheStartGoesOn) {
  m_Root->AddComponent<BuiltinDataComponent>();
  m_Root->AddComponent<GameEntry>()->SetEntranceProcedure(typeid(ProcedureLaunch));
  m_World.Frame(1.0f / 60.0f);
  EXPECT_EQ(GameEntry::Ad(), nullptr);
  EXPECT_TRUE(m_Framework->Procedure().IsCurrent<ProcedureSplash>());
  // The root object is not destroyed in this test, so the static registry is emptied by hand
  // rather than left pointing into this fixture.
  GameEntry::Clear();
}

TEST_F(GameEntryTest, WithoutTheBuiltinDataTheGameSaysWhyItCannotStart) {
  // Without the built-in data the start stops early: the registry stays unfilled, no procedure is
  // entered, and the log carries the reason.
  m_Root->AddComponent<GameEntry>()->SetEntranceProcedure(typeid(ProcedureLaunch));
  m_World.Frame(1.0f / 60.0f);
  EXPECT_FALSE(GameEntry::IsReady());
  EXPECT_EQ(m_Framework->Procedure().CurrentProcedure(), nullptr);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "carries no BuiltinDataComponent"));
}

}  // namespace
}  // namespace crash
