// The in-game form as a ride lives it: the clock from 0 (resumed only after a revive), the best
// time of a won level, the slow motion and the end of a run after a hit, one outcome per run,
// the vehicle's control panel, the crash camera and Esc.

#include "ui/GameForm.h"

#include <gtest/gtest.h>

#include <optional>

#include "GameFormsWorld.h"
#include "data/Constant.h"
#include "data/DRMedal.h"
#include "flow/BuiltinDataComponent.h"
#include "flow/EventBulletAttack.h"
#include "flow/EventGameOver.h"
#include "flow/EventOpenResult.h"
#include "flow/EventReLife.h"
#include "levels/LevelController.h"
#include "platform/framework/BaseService.h"
#include "platform/kits/FollowCamera.h"
#include "platform/widgets/WidgetText.h"
#include "ui/FormText.h"
#include "ui/GameClock.h"
#include "ui/PauseForm.h"
#include "ui/WinForm.h"

namespace crash {
namespace {

using test::GameFormsWorld;

// The length of one step in seconds at normal speed. Time checks allow two of these, as an open or
// an event may fall on either side of a frame's update.
constexpr float kFrame = 1.0f / 60.0f;

// The helpers fill the data nodes before opening, because the form takes its vehicle and its
// revive values from them as it opens. One world lasts for a whole test, so opening again after
// Close brings back the pooled instance, and several tests rely on that to show what must not
// carry over from the last run. Tests whose cases need untouched settings are plain TESTs that
// build a world per case.
class GameFormTest : public ::testing::Test {
 protected:
  GameForm* OpenGameForm(const std::string& vehicle = "MotorBike") {
    w.Nodes().Set(Constant::DataNode::CurrentVehicle, vehicle);
    return w.Open<GameForm>(UIFormId::GameForm);
  }
  /// Opens the form as the open after a revive does, with the clock at `seconds`.
  GameForm* OpenRevivedAt(float seconds) {
    // Both values must be there before the open. The flag counts for one open only, so a later
    // plain OpenGameForm starts at 0 again.
    w.Nodes().Set(Constant::DataNode::IsReLife, true);
    w.Nodes().Set(Constant::DataNode::ReLifeTimer, seconds);
    return OpenGameForm();
  }
  void Close(GameForm& form) {
    w.UI().CloseUIForm(form);
    // The step lets the close take effect, so that the next open can get the instance back from
    // the pool.
    w.Step();
  }
  double GameTime() { return w.World().GetTime().GameTime(); }

  GameFormsWorld w;
};

TEST_F(GameFormTest, TheClockShowsWholeSecondsUpToTheHour) {
  GameForm* form = OpenGameForm();
  ASSERT_NE(form, nullptr);
  // The values sit just below a boundary to tell dropping the fraction from rounding it: 3599.9
  // rounded would already read 01:00:00.
  const std::pair<float, const char*> cases[] = {{59.9f, "00:00:59"}, {3599.9f, "00:59:59"}, {3600.0f, "01:00:00"}};
  for (const auto& [seconds, shown] : cases) {
    form->Clock(seconds);
    EXPECT_EQ(form->m_ClockText->Text(), shown) << seconds;
  }
}

TEST_F(GameFormTest, TheRunningClockStartsAgainAfterADay) {
  // Starts at 86399.5 s, half a second before the day is full. The 60 frames below add about one
  // second, so a clock that starts again ends near 0.5, while one that ran on would stand near
  // 86400.5.
  GameForm* form = OpenRevivedAt(24 * 3600.0f - 0.5f);
  w.AddActiveLevel();
  w.Steps(60);
  EXPECT_LT(form->Timer(), 1.0f);
}

TEST_F(GameFormTest, TheClockCountsGameTimeWhileALevelIsOpen) {
  GameForm* form = OpenGameForm();
  // These 30 frames pass before a level exists and must not count. Of the later 150 only their own
  // 2.5 s may show, which the text cuts to 2 seconds.
  w.Steps(30);
  EXPECT_EQ(form->Timer(), 0) << "no level is open yet";
  w.AddActiveLevel();
  w.Steps(150);
  EXPECT_NEAR(form->Timer(), 2.5f, 2 * kFrame);
  EXPECT_EQ(form->m_ClockText->Text(), "00:00:02");
}

TEST_F(GameFormTest, TheClockStopsWhenTheRunEndsAndKeepsShowingItsTime) {
  struct Case {
    const char* Name;
    void (*End)(GameFormsWorld&);
  };
  const Case cases[] = {
      {"a hit", [](GameFormsWorld& world) { world.FireNow<EventBulletAttack>(); }},
      {"the end point", [](GameFormsWorld& world) { world.FireNow<EventOpenResult>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameForm* form = OpenGameForm();
    // The level outlives the first case, since only forms are closed at the end of a round; a
    // second one is not added.
    if (!LevelController::Instance()) w.AddActiveLevel();
    w.Steps(150);
    const float atEnd = form->Timer();
    c.End(w);
    w.Steps(120);
    // Compared exactly, without the usual frame of tolerance: not even one more frame may be
    // counted.
    EXPECT_EQ(form->Timer(), atEnd) << "the clock went on after the run ended";
    EXPECT_EQ(form->m_ClockText->Text(), GameClock::Format(atEnd));
    Close(*form);
    // The end point also opens the win form, which Close does not cover; it must not stay for a
    // following case.
    w.UI().CloseAllLoadedUIForms();
    w.Step();
  }
}

TEST_F(GameFormTest, WithoutATouchScreenTheVehiclesKeysReplaceItsTouchHint) {
  // Both rounds get the same pooled form, so the second one also shows that the choice of hint is
  // made anew at each open.
  for (const bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch screen" : "keyboard");
    w.World().GetInput().SetHasTouchScreen(touch);
    GameForm* form = OpenGameForm("Bike");
    ASSERT_NE(form->keysHint, nullptr);
    // The hint's parent is what gets hidden. The text itself is filled in either way, which is why
    // the next check holds in both rounds.
    EXPECT_EQ(form->keysHint->Object().Parent()->ActiveInHierarchy(), !touch);
    EXPECT_NE(form->keysHint->Text().find("空格"), std::string::npos) << "the bicycle's own keys";
    EXPECT_EQ(form->BikeControl->FindChild("Hint")->ActiveSelf(), touch);
    Close(*form);
  }
}

TEST_F(GameFormTest, ARevivedRunResumesTheClockAndARestartedOneStartsAtZero) {
  LogCapture log;
  w.AddActiveLevel();
  GameForm* form = OpenGameForm();
  w.Steps(90);
  // The game over keeps the time reached, 90 frames or about 1.5 s, in the form; the revive event
  // then marks the next open as a continuation.
  w.FireNow<EventGameOver>();
  const float kept = form->ReLifeTimer;
  EXPECT_NEAR(kept, 1.5f, 2 * kFrame);
  w.FireNow<EventReLife>();
  EXPECT_TRUE(log.Contains("事件复活为：True"));
  Close(*form);

  GameForm* revived = OpenGameForm();
  ASSERT_EQ(revived, form) << "the pooled instance comes back";
  // Not an exact match, because the level is still open and the frame that opens the form may
  // already count.
  EXPECT_GE(revived->Timer(), kept);
  EXPECT_TRUE(log.Contains("当前时间为：" + FormText::Number(kept)));
  // The open that resumes the clock also clears the revive flag. Without that, the third open
  // below would resume as well instead of starting at 0.
  EXPECT_TRUE(log.Contains("复活状态为：False"));
  w.Steps(60);
  Close(*revived);

  GameForm* restarted = OpenGameForm();
  ASSERT_EQ(restarted, form);
  // The same instance stood at about 2.5 s when it was closed, so a small value shows that the old
  // time was dropped.
  EXPECT_LT(restarted->Timer(), 2 * kFrame) << "a run that is not a revive starts at 0";
}

// Each case sets up up to two earlier bests, the stored one and this launch's, wins once and reads
// the store back. The run's time is given through the revive values, and as no level is open, the
// clock stays at exactly that time until the win.
TEST(GameFormBestTime, AWinKeepsTheLowestTimeOutsideTheChallenge) {
  struct Case {
    const char* Name;
    std::optional<float> Stored;        // the store's best, from an earlier launch
    std::optional<float> ThisLaunch;    // PlayerData's best of this launch
    const char* Mode;
    float Run;
    std::optional<float> Expected;      // the store's best afterwards; none: not written
  };
  const Case cases[] = {
      {"first win ever", std::nullopt, std::nullopt, "Surival", 42.7f, 42.7f},
      {"faster than an earlier launch", 50.0f, std::nullopt, "Surival", 42.7f, 42.7f},
      {"slower than an earlier launch", 42.7f, std::nullopt, "Surival", 60.0f, 42.7f},
      {"equal to this launch's best", 42.7f, 42.7f, "Surival", 42.7f, 42.7f},
      {"slower than this launch's best", 42.7f, 42.7f, "Surival", 60.0f, 42.7f},
      {"challenge game", std::nullopt, std::nullopt, "Challenge", 42.7f, std::nullopt},
      {"challenge game over a best", 50.0f, std::nullopt, "Challenge", 42.7f, 50.0f},
  };
  // The store counts levels from 0 and the player data from 1: level 3 has its best time under
  // "2", but under 3 in the dictionary given to SetTimedic.
  const std::string key = std::string(Constant::Data::HeighScoreKey) + "2";
  for (const Case& c : cases) {
    GameFormsWorld w;
    w.Player().CurrentLevel = 3;
    w.Player().SetCurrnetMode(c.Mode);
    if (c.Stored) w.Settings().SetFloat(key, *c.Stored);
    if (c.ThisLaunch) w.Player().SetTimedic({{3, *c.ThisLaunch}});
    w.Nodes().Set(Constant::DataNode::IsReLife, true);
    w.Nodes().Set(Constant::DataNode::ReLifeTimer, c.Run);
    w.Nodes().Set(Constant::DataNode::CurrentVehicle, "Bike");
    ASSERT_NE(w.Open<GameForm>(UIFormId::GameForm), nullptr) << c.Name;
    w.FireNow<EventOpenResult>();
    if (c.Expected) {
      EXPECT_FLOAT_EQ(w.Settings().GetFloat(key, -1), *c.Expected) << c.Name;
    } else {
      // Asks whether the key exists, since reading it with a default could not tell an unwritten
      // time from a written one.
      EXPECT_FALSE(w.Settings().Has(key)) << c.Name;
    }
    // The play time is handed on as formatted text in every case, challenge games included, where
    // no best is kept.
    EXPECT_EQ(w.Nodes().Get<std::string>(Constant::DataNode::GamePlayTime, ""), GameClock::Format(c.Run)) << c.Name;
    w.Step();
    WinForm* win = w.Find<WinForm>(UIFormId::WinForm);
    ASSERT_NE(win, nullptr) << c.Name;
    EXPECT_EQ(win->Time->Text(), GameClock::Format(c.Run)) << c.Name;
  }
}

// Medals are stored as numbers in which higher is better: a silver run (2) replaces a stored 1,
// while a bronze run leaves a stored 3 alone. Medal and record are judged apart, so a run too slow
// for any medal is still a new record when no time was stored. A challenge win shows its medal but
// stores nothing and claims no record.
TEST(GameFormMedal, AWinShowsItsMedalAndANewRecordAndKeepsTheBestMedalOutsideTheChallenge) {
  struct Case {
    const char* Name;
    std::optional<float> StoredTime;  // the store's best time, from an earlier launch
    int StoredMedal;                  // the store's best medal (0: none stored)
    const char* Mode;
    float RunOver;                    // the run's time, in seconds over the level's silver time
    const char* Shown;                // the medal's name on the win form
    bool NewRecord;
    int MedalAfter;                   // the store's best medal afterwards (0: none)
  };
  const Case cases[] = {
      {"first win, silver", std::nullopt, 0, "Surival", -0.5f, "Silver", true, 2},
      {"slower than the best, bronze", 20.0f, 3, "Surival", 1.0f, "Bronze", false, 3},
      {"a better medal than the stored one", std::nullopt, 1, "Surival", -0.5f, "Silver", true, 2},
      {"too slow for a medal", std::nullopt, 0, "Surival", 500.0f, "No medal", true, 0},
      {"challenge game", std::nullopt, 0, "Challenge", -0.5f, "Silver", false, 0},
  };
  const std::string medalKey = std::string(Constant::Data::BestMedalKey) + "2";
  for (const Case& c : cases) {
    // The language is fixed because the medal's name is compared as English text.
    GameFormsWorld w(Language::English);
    const DRMedal* par = GameEntry::DataTable().GetDataTable<DRMedal>()->GetDataRow(3);
    ASSERT_NE(par, nullptr);
    // Taken relative to the table's silver time, so the cases need no fixed times: -0.5 lies half
    // a second within silver and 1.0 a second beyond it.
    const float run = par->SilverSeconds() + c.RunOver;
    w.Player().CurrentLevel = 3;
    w.Player().SetCurrnetMode(c.Mode);
    if (c.StoredTime) w.Settings().SetFloat(std::string(Constant::Data::HeighScoreKey) + "2", *c.StoredTime);
    if (c.StoredMedal) w.Settings().SetInt(medalKey, c.StoredMedal);
    w.Nodes().Set(Constant::DataNode::IsReLife, true);
    w.Nodes().Set(Constant::DataNode::ReLifeTimer, run);
    w.Nodes().Set(Constant::DataNode::CurrentVehicle, "Bike");
    ASSERT_NE(w.Open<GameForm>(UIFormId::GameForm), nullptr) << c.Name;
    w.FireNow<EventOpenResult>();
    // Read before the next step, so the medal has to be stored while the event is being handled,
    // not when the win form opens.
    EXPECT_EQ(w.Settings().GetInt(medalKey, 0), c.MedalAfter) << c.Name;
    w.Step();
    WinForm* win = w.Find<WinForm>(UIFormId::WinForm);
    ASSERT_NE(win, nullptr) << c.Name;
    EXPECT_EQ(win->Medal->Text(), c.Shown) << c.Name;
    EXPECT_EQ(win->NewRecord->ActiveSelf(), c.NewRecord) << c.Name;
  }
}

TEST(GameFormHit, AHitSlowsTheGameAndEndsTheRunOnceAfterTheVehiclesDelay) {
  const std::pair<const char*, double> cases[] = {{"MotorBike", 3.5}, {"Bike", 3.5}, {"Car", 2.0}};
  for (const auto& [vehicle, delay] : cases) {
    GameFormsWorld world;
    world.Nodes().Set(Constant::DataNode::CurrentVehicle, std::string(vehicle));
    ASSERT_NE(world.Open<GameForm>(UIFormId::GameForm), nullptr);
    GameFormsWorld::Counter<EventGameOver> ends;
    // The delay is measured on the game's clock rather than in frames, because the hit changes the
    // game speed.
    const double hitAt = world.World().GetTime().GameTime();
    world.FireNow<EventBulletAttack>();
    EXPECT_FLOAT_EQ(GameEntry::Base().GameSpeed(), GameForm::kHitGameSpeed) << vehicle;
    world.Steps(30);
    // A second hit half a second's worth of frames later, while the first is still pending. It may
    // neither restart the delay, which would break the time check below, nor queue another end.
    world.FireNow<EventBulletAttack>();
    ASSERT_GE(world.StepsUntil([&] { return ends.Fired > 0; }), 0) << vehicle;
    EXPECT_NEAR(world.World().GetTime().GameTime() - hitAt, delay, 2 * kFrame) << vehicle;
    EXPECT_FLOAT_EQ(GameEntry::Base().GameSpeed(), 1.0f) << vehicle;
    world.Step();
    EXPECT_TRUE(world.IsOpen(UIFormId::LoseForm)) << vehicle;
    // At normal speed 600 frames are 10 s, longer than the longest delay of 3.5 s, so an end
    // queued by the second hit would have shown by now.
    world.Steps(600);
    EXPECT_EQ(ends.Fired, 1) << vehicle << ": the second hit adds no second end";
  }
}

TEST_F(GameFormTest, AWinBeforeTheHitsEndDecidesTheRun) {
  OpenGameForm();
  GameFormsWorld::Counter<EventGameOver> ends;
  w.FireNow<EventBulletAttack>();
  // Ten frames are far fewer than the motorbike's delay of 3.5 s needs, so the hit's end is still
  // pending when the win arrives.
  w.Steps(10);
  w.FireNow<EventOpenResult>();
  w.Steps(1200);
  EXPECT_EQ(ends.Fired, 0);
  EXPECT_TRUE(w.IsOpen(UIFormId::WinForm));
  EXPECT_FALSE(w.IsOpen(UIFormId::LoseForm));
}

TEST_F(GameFormTest, AnEndAfterTheWinChangesNothing) {
  OpenGameForm();
  w.FireNow<EventOpenResult>();
  w.FireNow<EventGameOver>();
  w.Step();
  EXPECT_TRUE(w.IsOpen(UIFormId::WinForm));
  EXPECT_FALSE(w.IsOpen(UIFormId::LoseForm));
  // Without a kept time, a won run leaves nothing for a revive to resume.
  EXPECT_FALSE(w.Nodes().HasValue(Constant::DataNode::ReLifeTimer));
}

TEST_F(GameFormTest, AHitOfARunThatWasRestartedDoesNotEndTheNextRun) {
  GameForm* form = OpenGameForm();
  GameFormsWorld::Counter<EventGameOver> ends;
  w.FireNow<EventBulletAttack>();
  w.Steps(20);
  Close(*form);
  GameForm* next = OpenGameForm();
  // With the same object back, a check that the form still exists would not stop the old hit's
  // end; it has to be dropped along with its run.
  ASSERT_EQ(next, form) << "the pooled instance comes back";
  w.Steps(1200);
  EXPECT_EQ(ends.Fired, 0);
  EXPECT_FALSE(w.IsOpen(UIFormId::LoseForm));
}

TEST_F(GameFormTest, OnlyTheCurrentVehiclesPanelIsShown) {
  LogCapture log;
  GameForm* form = OpenGameForm("Car");
  EXPECT_TRUE(form->CarControl->ActiveSelf());
  EXPECT_FALSE(form->MotorBikeControl->ActiveSelf());
  EXPECT_FALSE(form->BikeControl->ActiveSelf());
  EXPECT_FALSE(form->FlyChairControl->ActiveSelf());
  EXPECT_TRUE(log.Contains("汽车操控UI"));
  Close(*form);

  form = OpenGameForm("MotorBike");
  EXPECT_TRUE(form->MotorBikeControl->ActiveSelf());
  EXPECT_FALSE(form->CarControl->ActiveSelf()) << "the last run's panel goes";
  Close(*form);

  // The car's line from the first open contains the shorter text searched for below, so the log
  // must be emptied first.
  log.Clear();
  // No panel belongs to this name, so all four stay hidden, including the motorbike's from the run
  // before, and no panel is logged.
  form = OpenGameForm("Boat");
  for (SceneObject* panel : {form->CarControl, form->BikeControl, form->FlyChairControl, form->MotorBikeControl})
    EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
  EXPECT_FALSE(log.Contains("操控UI"));
}

TEST_F(GameFormTest, TheCameraTurnsToTheRidersUpperHalfAndComesBackAtTheNextOpen) {
  // Nothing hands these objects to the form; their names are what tie them to it. The camera
  // starts as a child of the rig, so the later checks can tell its usual parent from the crash
  // stand.
  SceneObject& rig = w.World().CreateObject("CamMain");
  rig.GetNode().SetLocalPosition({0, 3, 9});
  SceneObject& camera = w.World().CreateObject("MainGameCamera", &rig);
  auto* follow = camera.AddComponent<FollowCamera>();
  SceneObject& deadCam = w.World().CreateObject("DeadCam");
  SceneObject& upper = w.World().CreateObject("Upper_Hull");
  GameForm* form = OpenGameForm();
  w.FireNow<EventBulletAttack>();
  // The camera does not turn in the moment of the hit, so the test steps until the form's flag
  // says it has.
  w.StepsUntil([&] { return form->isChangheCamera; });
  EXPECT_EQ(camera.Parent(), &deadCam);
  EXPECT_EQ(follow->Target(), &deadCam) << "it leaves the vehicle for the crash camera's stand";
  EXPECT_EQ(follow->LookAtTarget(), &upper);
  Close(*form);
  OpenGameForm();
  EXPECT_EQ(camera.Parent(), &rig);
  // The position is relative to the rig, which itself stands at height 3; zero here means that no
  // offset from the crash stand is left.
  EXPECT_EQ(camera.GetNode().LocalPosition().y, 0.0f);
  EXPECT_EQ(follow->LookAtTarget(), nullptr);
  EXPECT_EQ(follow->Target(), nullptr) << "until the next vehicle is shown";
}

TEST_F(GameFormTest, EscPausesTheRideAndEscOnThePauseFormContinues) {
  OpenGameForm();
  w.TapKey("Escape");
  w.Step();
  ASSERT_TRUE(w.IsOpen(UIFormId::PauseForm));
  EXPECT_EQ(w.World().GetTime().TimeScale(), 0.0f);
  // The time scale is 0 now, yet frames and key presses still have to reach the pause form. The
  // same key must not also be heard by the game form beneath, or the pause would open again.
  w.TapKey("Escape");
  w.Steps(2);
  EXPECT_FALSE(w.IsOpen(UIFormId::PauseForm));
  EXPECT_EQ(w.World().GetTime().TimeScale(), 1.0f);
}

TEST_F(GameFormTest, ThePauseButtonStopsTheGame) {
  GameForm* form = OpenGameForm();
  w.Press(*form, "Pause");
  // The press only asks for the pause form; it is open after this step, with time stopped just as
  // after Esc.
  w.Step();
  EXPECT_TRUE(w.IsOpen(UIFormId::PauseForm));
  EXPECT_EQ(w.World().GetTime().TimeScale(), 0.0f);
}

}  // namespace
}  // namespace crash
