/*
 * Runs the whole framework inside a test world and checks how its services work together. Asset
 * files are written to disk first, then loads, forms and entities are requested by asset path, and
 * calls to Frames() move the world on so that results and queued events arrive. The tests cover
 * load notifications, the order of work within a frame, the order of shutdown, and settings that
 * pass from one service to another. The last test uses the resource service alone and updates it
 * by hand.
 */
#include "platform/framework/FrameworkRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/FrameworkTestWorld.h"
#include "platform/framework/LoadConfigFailureEventArgs.h"
#include "platform/framework/LoadConfigSuccessEventArgs.h"
#include "platform/framework/LoadDataTableFailureEventArgs.h"
#include "platform/framework/LoadDataTableSuccessEventArgs.h"
#include "platform/framework/LoadDictionaryFailureEventArgs.h"
#include "platform/framework/LoadDictionarySuccessEventArgs.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/SampleRow.h"

namespace crash::test {
namespace {

// The last column holds the number: Scene.Game is read back as 4 once the load has finished.
constexpr const char* kConfig = "\tScene.Menu\tmenu\t1\n\tScene.Game\tgame\t4\n";
constexpr const char* kTable = "#\theader\n\t1\t\tone\t10\tTrue\t0.5\n";
constexpr const char* kDictionary =
    "<Dictionaries><Dictionary Language=\"English\"><String Key=\"A\" Value=\"a\"/></Dictionary></Dictionaries>";

/// Notes "event" when the bus dispatches it.
class FrameOrderProbe final : public GameEventArgsOf<FrameOrderProbe> {
 public:
  // There is nothing to reset, as only the arrival of the event matters.
  void Clear() override {}
};

/// What a procedure found when it left (kept by the test: the machine destroys the procedure).
struct LeaveReport {
  // All four flags start false, so a leave that never happened fails each check made on the
  // report.
  bool Left = false;
  bool AsShutdown = false;
  bool ClosedItsForm = false;
  bool HidItsEntity = false;
};

/// A procedure that notes its update, and on leaving closes its form and hides its entity,
/// reporting whether the services still had them.
class RecordingProcedure : public Procedure {
 public:
  // Null until a test sets it, so the frames run during the set-up are not logged.
  std::vector<std::string>* FrameLog = nullptr;
  FrameworkRoot* Framework = nullptr;
  int FormSerialId = 0;
  int EntityId = 0;
  LeaveReport* Report = nullptr;

 protected:
  void OnUpdate(ProcedureMachine&, float, float) override {
    if (FrameLog) FrameLog->push_back("procedure");
  }
  void OnLeave(ProcedureMachine&, bool isShutdown) override {
    // A test that wants no report leaves the pointer null, and the procedure then leaves without
    // touching the services.
    if (!Framework || !Report) return;
    Report->Left = true;
    Report->AsShutdown = isShutdown;
    // The results are stored and not asserted here, so that the test can check them after the
    // shutdown has returned.
    Report->ClosedItsForm = Framework->UI().CloseUIForm(FormSerialId);
    Report->HidItsEntity = Framework->Entity().HideEntity(EntityId);
  }
};

class FrameworkRootTest : public FrameworkTestWorld {
 protected:
  // Paths here are relative to the game's asset folder: "Configs/DefaultConfig.txt" is later
  // requested as "Assets/GameMain/Configs/DefaultConfig.txt".
  FrameworkRootTest() {
    WriteAsset("Configs/DefaultConfig.txt", kConfig);
    WriteAsset("Configs/Broken.txt", "\tonly\ttwo\n");
    WriteAsset("DataTables/Sample.txt", kTable);
    WriteAsset("Localization/English/Dictionaries/Default.xml", kDictionary);
    WriteAsset("Entities/Bike.tmpl", R"({"name": "Bike"})");
    // The component type has to produce a RecordingForm, because the frame order test casts the
    // open form to that class.
    WriteAsset("UI/UIForms/GameForm.tmpl", R"({"name": "GameForm", "components": [{"type": "TestRecordingForm"}]})");
  }

  /// Starts the machine in a RecordingProcedure, with a shown entity and an open form.
  RecordingProcedure& StartWithEntityAndForm() {
    auto procedure = std::make_unique<RecordingProcedure>();
    // Taken before the pointer is moved away. Moving a unique_ptr does not move the object, so the
    // reference holds for as long as the machine keeps the procedure.
    RecordingProcedure& ref = *procedure;
    std::vector<std::unique_ptr<Procedure>> procedures;
    procedures.push_back(std::move(procedure));
    Framework().Procedure().Initialize(std::move(procedures));
    Framework().Procedure().Start<RecordingProcedure>();
    // Both groups are added before the entity and the form that name them.
    Framework().Entity().AddEntityGroup("MyBike");
    Framework().UI().AddUIGroup("Default", 1);
    Framework().Entity().ShowEntity<RecordingVehicle>(-1, "Assets/GameMain/Entities/Bike.tmpl", "MyBike");
    // The form's id is handed out by the service, whereas the entity's id, -1, is chosen by the
    // caller.
    ref.FormSerialId = Framework().UI().OpenUIForm("Assets/GameMain/UI/UIForms/GameForm.tmpl", "Default");
    ref.EntityId = -1;
    ref.Framework = &Framework();
    // Lets the world run so that the entity and the form are there when the helper returns.
    Frames();
    return ref;
  }
};

TEST_F(FrameworkRootTest, FinishedLoadsReachBusSubscribersWithTheirNameAndUserData) {
  EventRecorder<LoadConfigSuccessEventArgs> configs{Bus()};
  EventRecorder<LoadDataTableSuccessEventArgs> tables{Bus()};
  EventRecorder<LoadDictionarySuccessEventArgs> dictionaries{Bus()};
  // Only its address is used: the same pointer must come back as UserData in each event.
  const int preload = 0;
  Framework().Config().ReadData("DefaultConfig", "Assets/GameMain/Configs/DefaultConfig.txt", 100, &preload);
  Framework().DataTable().LoadDataTable<SampleRow>("", "Assets/GameMain/DataTables/Sample.txt", 100, &preload);
  Framework().Localization().ReadData("Default", "Assets/GameMain/Localization/English/Dictionaries/Default.xml", 0,
                                      &preload);
  Frames();
  EXPECT_TRUE(configs.Events.empty()) << "the notifications wait for the bus's next dispatch";
  Frames();

  ASSERT_EQ(configs.Events.size(), 1u);
  EXPECT_EQ(configs.Events[0].Name, "DefaultConfig");
  EXPECT_EQ(configs.Events[0].UserData, &preload);
  // The loaded value itself must be readable, not just announced by an event.
  EXPECT_EQ(Framework().Config().GetInt("Scene.Game"), 4);
  ASSERT_EQ(tables.Events.size(), 1u);
  // The event's name is the file name without folder and extension.
  EXPECT_EQ(tables.Events[0].Name, "Sample");
  EXPECT_EQ(tables.Events[0].AssetName, "Assets/GameMain/DataTables/Sample.txt");
  EXPECT_EQ(tables.Events[0].UserData, &preload);
  ASSERT_EQ(dictionaries.Events.size(), 1u);
  EXPECT_EQ(dictionaries.Events[0].Name, "Default");
  EXPECT_EQ(dictionaries.Events[0].UserData, &preload);
}

TEST_F(FrameworkRootTest, FailedLoadsReachBusSubscribersWithTheProblem) {
  EventRecorder<LoadConfigFailureEventArgs> configs{Bus()};
  EventRecorder<LoadDataTableFailureEventArgs> tables{Bus()};
  EventRecorder<LoadDictionaryFailureEventArgs> dictionaries{Bus()};
  const int preload = 0;
  Framework().Config().ReadData("Broken", "Assets/GameMain/Configs/Broken.txt", 100, &preload);
  // This file is never written, so the load fails for want of a file, while Broken.txt exists and
  // fails on its content.
  Framework().DataTable().LoadDataTable<SampleRow>("", "Assets/GameMain/DataTables/Absent.txt", 100, &preload);
  Framework().Localization().ReadData("Absent", "Assets/GameMain/Localization/English/Dictionaries/Absent.xml", 0,
                                      &preload);
  // As with successful loads, the bus needs a further frame to dispatch the queued notifications.
  Frames(2);
  ASSERT_EQ(configs.Events.size(), 1u);
  EXPECT_EQ(configs.Events[0].Name, "Broken");
  EXPECT_EQ(configs.Events[0].UserData, &preload);
  // The message must lead to the spot, so it has to hold both the asset path and the line.
  EXPECT_NE(configs.Events[0].ErrorMessage.find("Assets/GameMain/Configs/Broken.txt: line 1"), std::string::npos)
      << configs.Events[0].ErrorMessage;
  ASSERT_EQ(tables.Events.size(), 1u);
  EXPECT_EQ(tables.Events[0].Name, "Absent");
  EXPECT_NE(tables.Events[0].ErrorMessage.find("Absent.txt"), std::string::npos) << tables.Events[0].ErrorMessage;
  ASSERT_EQ(dictionaries.Events.size(), 1u);
  EXPECT_EQ(dictionaries.Events[0].UserData, &preload);
}

TEST_F(FrameworkRootTest, EachFrameRunsTheBusThenTheProcedureThenEntitiesThenForms) {
  RecordingProcedure& procedure = StartWithEntityAndForm();
  // Four participants write into this one vector, so the order of the entries is the order of work
  // within the frame.
  std::vector<std::string> log;
  // Set only after the set-up has run its frames, so the log holds a single frame.
  procedure.FrameLog = &log;
  Framework().Entity().GetEntityLogic<RecordingVehicle>(-1)->FrameLog = &log;
  static_cast<RecordingForm*>(Framework().UI().GetUIForm(procedure.FormSerialId))->FrameLog = &log;
  struct Listener {
    std::vector<std::string>* Log;
    void On(EventSender, const GameEventArgs&) { Log->push_back("event"); }
  } listener{&log};
  Bus().Subscribe(FrameOrderProbe::EventId(), EventHandler(&listener, &Listener::On));
  // Queued, so that its entry marks where the bus's update falls within the frame and not the
  // moment of this call.
  Bus().Fire(this, ReferencePool::Acquire<FrameOrderProbe>());

  Frames();
  EXPECT_EQ(log, (std::vector<std::string>{"event", "procedure", "entity", "form"}));
  // The listener is a local while the bus belongs to the fixture, so the subscription must end
  // before the listener does.
  Bus().Unsubscribe(FrameOrderProbe::EventId(), EventHandler(&listener, &Listener::On));
}

TEST_F(FrameworkRootTest, ShutdownLeavesTheProcedureWhileItsFormAndEntityStillExist) {
  RecordingProcedure& procedure = StartWithEntityAndForm();
  LeaveReport report;
  procedure.Report = &report;
  // Without an open form the ClosedItsForm check below would say nothing about the order of the
  // shutdown.
  ASSERT_TRUE(Framework().UI().HasUIForm(procedure.FormSerialId));
  // The procedure's OnLeave runs within this call and uses the UI and entity services, so both
  // must still hold their objects at that point.
  Framework().Shutdown();
  EXPECT_TRUE(report.Left);
  EXPECT_TRUE(report.AsShutdown);
  EXPECT_TRUE(report.ClosedItsForm);
  EXPECT_TRUE(report.HidItsEntity);
  EXPECT_TRUE(Framework().IsShutDown());
  // Counted after the shutdown, so its own messages do not matter and only those of later frames
  // would change the size.
  const std::size_t before = m_Log.Entries().size();
  Frames();
  EXPECT_EQ(m_Log.Entries().size(), before) << "nothing runs after the shutdown";
}

TEST_F(FrameworkRootTest, TheSoundGroupsAreReadyAtStartUp) {
  for (const char* name : {"Music", "Sound", "UISound"}) {
    // Adds the group's name to a failure, as the checks below are the same for the three groups.
    SCOPED_TRACE(name);
    const SoundGroup* group = Framework().Sound().GetSoundGroup(name);
    // Stops the test before the pointer is used.
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->Mute());
    EXPECT_FLOAT_EQ(group->Volume(), 1.0f);
  }
  EXPECT_GE(Framework().Sound().GetSoundGroup("Music")->AgentCount(), 2) << "a new track fades in over the old one";
}

TEST_F(FrameworkRootTest, GameSpeedIsTheWorldsTimeScale) {
  Framework().Base().SetGameSpeed(0.2f);
  EXPECT_FLOAT_EQ(m_World.GetTime().TimeScale(), 0.2f);
  Framework().Base().PauseGame();
  EXPECT_FLOAT_EQ(m_World.GetTime().TimeScale(), 0.0f);
  // Resuming must bring back the speed set before the pause, 0.2, and not the normal speed of 1.
  Framework().Base().ResumeGame();
  EXPECT_FLOAT_EQ(m_World.GetTime().TimeScale(), 0.2f);
}

TEST_F(FrameworkRootTest, ResourcesInitialiseInALaterUpdate) {
  int completions = 0;
  Framework().Resource().InitResources([&] { ++completions; });
  // The callback must not run inside InitResources; the caller can rely on returning first.
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(Framework().Resource().IsInitialized());
  Frames();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Framework().Resource().IsInitialized());
  Frames();
  // A further frame must not run the callback a second time.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Framework().Resource().AssetsRoot(), m_Assets.Path());
  EXPECT_TRUE(Framework().Resource().HasAsset("Assets/GameMain/Configs/DefaultConfig.txt"));
}

TEST_F(FrameworkRootTest, TheRunningFrameworkIsCurrentUntilItGoes) {
  EXPECT_EQ(FrameworkRoot::Current(), &Framework());
  // Destroys the framework while the world it was running in stays alive.
  m_Framework.reset();
  EXPECT_EQ(FrameworkRoot::Current(), nullptr);
  Frames();  // the world runs on without it
}

TEST(FrameworkSettingsTest, EditorResourceModeReachesBaseAndResourceServices) {
  // Both folders are declared before the world and the framework, so they are destroyed after
  // them.
  TempDirectory assets;
  TempDirectory save;
  World world;
  FrameworkSettings settings;
  settings.AssetsRoot = assets.Path();
  settings.SaveDirectory = save.Path();
  settings.EditorResourceMode = true;
  // The settings are moved in here, so the checks below ask the services and not the local
  // variable.
  FrameworkRoot framework(world, std::move(settings));
  EXPECT_TRUE(framework.Base().EditorResourceMode());
  EXPECT_TRUE(framework.Resource().EditorResourceMode());
}

TEST(ResourceServiceTest, AMissingAssetsFolderIsReportedOnceAndNeverCompletes) {
  LogCapture log;
  TempDirectory empty;
  // The subfolder is never created. No world drives the service here, so the test calls Update()
  // itself.
  ResourceService resources(empty.Path() / "nowhere", false);
  bool completed = false;
  resources.InitResources([&] { completed = true; });
  resources.Update();
  // A second update shows whether the failure is reported again; the count below must stay at 1.
  resources.Update();
  EXPECT_FALSE(completed);
  EXPECT_FALSE(resources.IsInitialized());
  EXPECT_EQ(log.Count("cannot initialise the resources"), 1);
  // The error names the folder that was looked for, which is the given root followed by GameMain.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nowhere/GameMain"));
}

}  // namespace
}  // namespace crash::test
