// The way from the menu into a ride: the menu's buttons and sound switch, the level list's locks
// and best times (shown fresh at every open), the vehicle list's locks and video unlocks, the
// back buttons and the keys.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameFormsWorld.h"
#include "ads/NativeMsgReceiver.h"
#include "data/Constant.h"
#include "data/DRMedal.h"
#include "data/Medal.h"
#include "data/SoundExtension.h"
#include "flow/BuiltinDataComponent.h"
#include "flow/ProcedureMenu.h"
#include "platform/framework/SoundService.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetImage.h"
#include "platform/widgets/WidgetText.h"
#include "ui/LevelItem.h"
#include "ui/MenuForm.h"
#include "ui/SelectForm.h"
#include "ui/SelectLevelForm.h"
#include "ui/SelectVehicleForm.h"
#include "ui/VehicleItem.h"

namespace crash {
namespace {

using test::GameFormsWorld;

// The forms share one `menu` as their open context, and what a test has stored in the settings or
// the player data must be there before the list opens, as the lists take their state at that
// point.
class SelectionFormsTest : public ::testing::Test {
 protected:
  // Levels count from 1 and the entries from 0, so level 3 is entry 2. `at` throws for a level
  // outside the list.
  LevelItem& Item(SelectLevelForm& list, int level) { return *list.Items().at(static_cast<std::size_t>(level - 1)); }
  // Null when no such entry is on the screen, so check it before use wherever the list may be
  // closed.
  VehicleItem* Vehicle(const char* name) {
    SceneObject* item = PressableItems::Find(w.World(), "VehicleItem", name);
    return item ? item->GetComponent<VehicleItem>() : nullptr;
  }
  const std::string& SpriteOf(const WidgetImage& image) { return image.GetSprite()->Name(); }

  GameFormsWorld w;
  ProcedureMenu menu;
};

TEST_F(SelectionFormsTest, LevelsBeyondTheNewestAreLockedAndCannotBeChosen) {
  // Makes levels 1 to 3 playable and 4 to 8 locked, so the loop below meets both sides of the
  // border.
  w.Player().SetNewestLevel(3);
  SelectLevelForm* list = w.Open<SelectLevelForm>(UIFormId::SelectLevelForm, &menu);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Items().size(), 8u);
  for (int level = 1; level <= 8; ++level) {
    LevelItem& item = Item(*list, level);
    EXPECT_EQ(item.IsLocked(), level > 3) << level;
    EXPECT_EQ(item.Object().GetComponent<WidgetButton>()->Interactable(), level <= 3) << level;
    EXPECT_EQ(SpriteOf(*item.icon), level > 3 ? "LevelLocked" : "Level" + std::to_string(level)) << level;
    EXPECT_EQ(item.number->Text(), "第 " + std::to_string(level) + " 关");
  }
  EXPECT_EQ(Item(*list, 1).title->Text(), "新 天 地");
  EXPECT_EQ(Item(*list, 8).content->Text(), "冒险人，冒险魂，冒险人都是最快乐的人！");
  // A known start value: pressing locked level 4 must leave it at 1, and pressing level 3 must
  // then change it.
  w.Player().CurrentLevel = 1;
  w.PressItem("LevelItem", "4");
  EXPECT_TRUE(w.IsOpen(UIFormId::SelectLevelForm));
  EXPECT_EQ(w.Player().CurrentLevel, 1);
  w.PressItem("LevelItem", "3");
  // The tap takes two frames; this further one lets the form that was asked for open.
  w.Step();
  EXPECT_EQ(w.Player().CurrentLevel, 3);
  EXPECT_FALSE(w.IsOpen(UIFormId::SelectLevelForm));
  EXPECT_TRUE(w.IsOpen(UIFormId::SelectVehicleForm));
}

TEST_F(SelectionFormsTest, BestTimesShowAsWholeSecondsPerLevel) {
  // The key ends in the level's number less one, so "1" belongs to level 2. 75.9 s is cut to 75
  // whole seconds, shown as 00:01:15.
  w.Settings().SetFloat(std::string(Constant::Data::HeighScoreKey) + "1", 75.9f);
  SelectLevelForm* list = w.Open<SelectLevelForm>(UIFormId::SelectLevelForm, &menu);
  EXPECT_EQ(Item(*list, 2).ClockText(), "00:01:15");
  EXPECT_EQ(Item(*list, 2).score->Text(), "00:01:15");
  EXPECT_EQ(Item(*list, 1).score->Text(), "暂无") << "never won: no best time";
}

TEST_F(SelectionFormsTest, EachCardShowsTheBetterOfItsStoredMedalAndWhatItsBestTimeEarns) {
  struct Case {
    int Level;
    std::optional<float> BestOverBronze;  // the best time, in seconds over the level's bronze time
    int StoredMedal;                      // 0: none stored (a save from before medals)
    Medal Shown;
    const char* Name;
  };
  // Level 1 keeps its stored gold without any best time. Level 2 earns bronze by half a second,
  // and level 3 misses it by the same margin. Level 4's time earns only bronze, so the stored
  // silver wins. Level 5 has neither. The half second must stay smaller than the gap between the
  // bronze and silver times, or level 2 would earn more.
  const Case cases[] = {{1, std::nullopt, 3, Medal::Gold, "金牌"},
                        {2, -0.5f, 0, Medal::Bronze, "铜牌"},
                        {3, 0.5f, 0, Medal::None, nullptr},
                        {4, -0.5f, 2, Medal::Silver, "银牌"},
                        {5, std::nullopt, 0, Medal::None, nullptr}};
  // The bronze times come from the game's own table, so the cases hold when a level's time is
  // changed there.
  const DataTable<DRMedal>* par = GameEntry::DataTable().GetDataTable<DRMedal>();
  ASSERT_NE(par, nullptr);
  for (const Case& c : cases) {
    const std::string index = std::to_string(c.Level - 1);
    if (c.BestOverBronze)
      w.Settings().SetFloat(std::string(Constant::Data::HeighScoreKey) + index,
                            par->GetDataRow(c.Level)->BronzeSeconds() + *c.BestOverBronze);
    if (c.StoredMedal) w.Settings().SetInt(std::string(Constant::Data::BestMedalKey) + index, c.StoredMedal);
  }
  SelectLevelForm* list = w.Open<SelectLevelForm>(UIFormId::SelectLevelForm, &menu);
  for (const Case& c : cases) {
    LevelItem& item = Item(*list, c.Level);
    EXPECT_EQ(item.ShownMedal(), c.Shown) << c.Level;
    // Without a medal the whole badge is hidden, so its text is compared only for the levels that
    // show one.
    EXPECT_EQ(item.medalBadge->ActiveSelf(), c.Name != nullptr) << c.Level;
    if (c.Name) EXPECT_EQ(item.medal->Text(), c.Name) << c.Level;
  }
}

TEST_F(SelectionFormsTest, AReopenedListShowsWhatWasWonSince) {
  SelectLevelForm* list = w.Open<SelectLevelForm>(UIFormId::SelectLevelForm, &menu);
  EXPECT_TRUE(Item(*list, 2).IsLocked());
  w.UI().CloseUIForm(*list);
  w.Step();
  w.Player().SetNewestLevel(2);
  // Index 0 is level 1, whose 42.7 s must appear as 00:00:42. Both changes are made while the list
  // is closed, so only a refresh at opening can show them.
  w.Settings().SetFloat(std::string(Constant::Data::HeighScoreKey) + "0", 42.7f);
  SelectLevelForm* again = w.Open<SelectLevelForm>(UIFormId::SelectLevelForm, &menu);
  ASSERT_EQ(again, list) << "the pooled instance with its entries comes back";
  // Still eight: reopening must reuse the entries and not add a second set.
  ASSERT_EQ(again->Items().size(), 8u);
  EXPECT_FALSE(Item(*again, 2).IsLocked());
  EXPECT_TRUE(Item(*again, 2).Object().GetComponent<WidgetButton>()->Interactable());
  EXPECT_EQ(SpriteOf(*Item(*again, 2).icon), "Level2");
  EXPECT_EQ(Item(*again, 1).score->Text(), "00:00:42");
}

TEST_F(SelectionFormsTest, TheFirstVehicleListOffersTheMotorbikeAndLocksTheOthers) {
  SelectVehicleForm* list = w.Open<SelectVehicleForm>(UIFormId::SelectVehicleForm, &menu);
  ASSERT_NE(list, nullptr);
  VehicleItem* motorbike = Vehicle("MotorBike");
  ASSERT_NE(motorbike, nullptr);
  EXPECT_FALSE(motorbike->IsLocked);
  EXPECT_TRUE(motorbike->IsSelected);
  EXPECT_EQ(list->CurrentItem(), motorbike);
  EXPECT_EQ(SpriteOf(*motorbike->bg), "CardOn");
  // Opening the list for the first time also stores the motorbike as unlocked, under the vehicle's
  // own name.
  EXPECT_TRUE(w.Settings().GetBool("MotorBike"));
  for (const char* name : {"Bike", "FlyChair", "Car"}) {
    VehicleItem* item = Vehicle(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_TRUE(item->IsLocked) << name;
    EXPECT_TRUE(item->lockImg->ActiveSelf()) << name;
    EXPECT_FALSE(item->IsSelected) << name;
  }
}

TEST_F(SelectionFormsTest, ALockedVehicleAsksForItsVideoAndAWatchedOneUnlocksIt) {
  // No video can be shown in the tests, so the logged refusal, with the vehicle's name in quotes,
  // is the evidence that the right one was requested.
  LogCapture log;
  auto* receiver = w.World().CreateObject("Framework receiver").AddComponent<NativeMsgReceiver>();
  // The chair and the car (the list's fourth entry) each have their own video.
  for (const char* name : {"FlyChair", "Car"}) {
    w.Open<SelectVehicleForm>(UIFormId::SelectVehicleForm, &menu);
    w.PressItem("VehicleItem", name);
    EXPECT_TRUE(log.Contains(std::string("\"") + name + "\" cannot be shown")) << name << ": the video was asked for";
    // Choosing a locked vehicle moves the highlight but neither closes the list nor unlocks
    // anything; that waits for the reward.
    EXPECT_TRUE(w.IsOpen(UIFormId::SelectVehicleForm)) << name;
    EXPECT_TRUE(Vehicle(name)->IsLocked) << name;
    EXPECT_TRUE(Vehicle(name)->IsSelected) << name << ": the highlight follows the choice";
    EXPECT_FALSE(Vehicle("MotorBike")->IsSelected) << name;

    // The reward carries the vehicle's name, and that name decides which entry unlocks. "Bike" is
    // never rewarded and so stays locked through both rounds.
    receiver->OnRewardedVideoAdSuccess(name);
    w.Step();
    EXPECT_FALSE(Vehicle(name)->IsLocked) << name;
    EXPECT_FALSE(Vehicle(name)->lockImg->ActiveSelf()) << name;
    EXPECT_TRUE(Vehicle("Bike")->IsLocked) << name << ": only the rewarded vehicle unlocks";

    w.TapKey("Return");  // Enter rides what was unlocked
    EXPECT_FALSE(w.IsOpen(UIFormId::SelectVehicleForm)) << name;
    // The chosen vehicle is handed to the ride by name through this data node.
    EXPECT_EQ(w.Nodes().Get<std::string>(Constant::DataNode::CurrentVehicle, ""), name);
  }
}

TEST_F(SelectionFormsTest, BackFromTheVehicleListDependsOnTheMode) {
  const std::pair<const char*, UIFormId> cases[] = {{"Surival", UIFormId::SelectLevelForm},
                                                    {"Challenge", UIFormId::MenuForm}};
  for (const auto& [mode, back] : cases) {
    w.Player().SetCurrnetMode(mode);
    SelectVehicleForm* list = w.Open<SelectVehicleForm>(UIFormId::SelectVehicleForm, &menu);
    ASSERT_NE(list, nullptr) << mode;
    w.Press(*list, "OnBackButtonClick");
    w.Step();
    EXPECT_FALSE(w.IsOpen(UIFormId::SelectVehicleForm)) << mode;
    EXPECT_TRUE(w.IsOpen(back)) << mode;
    // Closes the form that the back button led to as well, so the next mode starts with an empty
    // screen and its check cannot be met by a leftover form.
    w.UI().CloseAllLoadedUIForms();
    w.Step();
  }
}

TEST_F(SelectionFormsTest, SurvivalWithdrawsAChallengeThatWasBackedOutOf) {
  MenuForm* form = w.Open<MenuForm>(UIFormId::MenuForm, &menu);
  ASSERT_NE(form, nullptr);
  // Set after the menu has opened, so it is the press on the survival button, not the opening,
  // that has to clear it.
  menu.IsChallengeGame = true;  // the challenge button was pressed on an earlier visit
  w.Press(*form, "OnCommonButtonClick");
  w.Step();
  EXPECT_FALSE(menu.IsChallengeGame);
  EXPECT_EQ(w.Player().CurrnetMode(), "Surival");
  EXPECT_TRUE(w.IsOpen(UIFormId::SelectLevelForm));
  EXPECT_FALSE(w.IsOpen(UIFormId::MenuForm));
}

TEST_F(SelectionFormsTest, ChallengeGoesStraightToTheVehicleList) {
  MenuForm* form = w.Open<MenuForm>(UIFormId::MenuForm, &menu);
  w.Press(*form, "OnChallengeButtonClick");
  w.Step();
  EXPECT_EQ(w.Player().CurrnetMode(), "Challenge");
  // The level list is skipped: a challenge needs only a vehicle.
  EXPECT_TRUE(w.IsOpen(UIFormId::SelectVehicleForm));
  EXPECT_FALSE(w.IsOpen(UIFormId::MenuForm));
}

TEST_F(SelectionFormsTest, TheSoundSwitchTurnsTheMusicOffAndOnAtFullVolume) {
  SoundService& sound = GameEntry::Sound();
  // Starts at 0.3 to tell the two possible behaviours apart: switching back on gives 1.0, not the
  // volume from before.
  SoundExtension::SetVolume(sound, "Music", 0.3f);
  MenuForm* form = w.Open<MenuForm>(UIFormId::MenuForm, &menu);
  EXPECT_EQ(SpriteOf(*form->soundImg), "SoundOn");
  w.Press(*form, "OnChangeSoundImageClick");
  EXPECT_EQ(SoundExtension::GetVolume(sound, "Music"), 0.0f);
  EXPECT_EQ(SpriteOf(*form->soundImg), "SoundOff");
  // Switching off does not merely mute: the music's serial id is gone, and it is there again after
  // switching on.
  EXPECT_FALSE(SoundExtension::MusicSerialId());
  w.Press(*form, "OnChangeSoundImageClick");
  EXPECT_EQ(SoundExtension::GetVolume(sound, "Music"), 1.0f);
  EXPECT_EQ(SpriteOf(*form->soundImg), "SoundOn");
  EXPECT_TRUE(SoundExtension::MusicSerialId());
  // The default of -1 is no possible volume, so a setting that was never written cannot pass for
  // the stored 1.0.
  EXPECT_EQ(w.Settings().GetFloat(Constant::Setting::MusicVolume, -1), 1.0f);
}

TEST_F(SelectionFormsTest, TheSoundSwitchShowsMusicSwitchedOffEarlier) {
  // Silenced before the menu opens, so the switch has to take its picture and state from the
  // volume it finds, not start as on.
  SoundExtension::SetVolume(GameEntry::Sound(), "Music", 0);
  MenuForm* form = w.Open<MenuForm>(UIFormId::MenuForm, &menu);
  EXPECT_FALSE(form->IsPlayMusic());
  EXPECT_EQ(SpriteOf(*form->soundImg), "SoundOff");
  w.Press(*form, "OnChangeSoundImageClick");
  EXPECT_EQ(SoundExtension::GetVolume(GameEntry::Sound(), "Music"), 1.0f) << "the first press turns it on";
}

TEST_F(SelectionFormsTest, EnterStartsTheSurvivalModeAndEscLeavesTheLists) {
  w.Open<MenuForm>(UIFormId::MenuForm, &menu);
  w.TapKey("Return");
  // The key press takes two frames, and the next form opens in the one after.
  w.Step();
  ASSERT_TRUE(w.IsOpen(UIFormId::SelectLevelForm));
  w.TapKey("Escape");
  w.Step();
  EXPECT_TRUE(w.IsOpen(UIFormId::MenuForm));
  EXPECT_FALSE(w.IsOpen(UIFormId::SelectLevelForm));
}

TEST_F(SelectionFormsTest, EnterRidesTheHighlightedVehicle) {
  w.Open<SelectVehicleForm>(UIFormId::SelectVehicleForm, &menu);
  w.TapKey("Return");
  EXPECT_FALSE(w.IsOpen(UIFormId::SelectVehicleForm));
  // Nothing was pressed in the list, so Enter takes the entry highlighted at opening, the
  // motorbike.
  EXPECT_EQ(w.Nodes().Get<std::string>(Constant::DataNode::CurrentVehicle, ""), "MotorBike");
}

TEST_F(SelectionFormsTest, TheThreeChoiceFormClosesWithItsFade) {
  SelectForm* form = w.Open<SelectForm>(UIFormId::SelectForm);
  ASSERT_NE(form, nullptr);
  w.Steps(30);
  w.Press(*form, "OnFirstClick");
  EXPECT_TRUE(w.IsOpen(UIFormId::SelectForm)) << "a choice does nothing";
  w.Press(*form, "OnBackButtonClick");
  EXPECT_TRUE(w.IsOpen(UIFormId::SelectForm)) << "still fading out";
  // `StepsUntil` tests before it steps: 0 would mean that the form was already closed and -1 that
  // it outlasted 60 frames. At least 1 rules out both.
  EXPECT_GE(w.StepsUntil([&] { return !w.IsOpen(UIFormId::SelectForm); }, 60), 1);
}

}  // namespace
}  // namespace crash
