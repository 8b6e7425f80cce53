/*
 * Drives the form service through whole frames and checks what its forms, groups, events and pool
 * do. An open returns a serial id at once, the next frame builds or reuses the form, and its event
 * is looked for a frame later. Closing works at once, but its event too waits for a frame. The
 * forms record the calls made on them, so tests can compare exact sequences; groups decide depth,
 * covering and pausing, and closed instances go to a pool for the next open.
 */
#include "platform/framework/UIFormService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/CloseUIFormCompleteEventArgs.h"
#include "platform/framework/FrameworkTestWorld.h"
#include "platform/framework/OpenUIFormFailureEventArgs.h"
#include "platform/framework/OpenUIFormSuccessEventArgs.h"

namespace crash::test {
namespace {

// The service is asked for the full asset name, while WriteAsset takes the part after
// Assets/GameMain/.
std::string FormAsset(const std::string& name) { return "Assets/GameMain/UI/UIForms/" + name + ".tmpl"; }

// Gives each test two groups, Default at depth 2 and Popup at depth 5, and four layouts whose root
// carries a recording form and a lifecycle counter.
class UIFormServiceTest : public FrameworkTestWorld {
 protected:
  UIFormServiceTest() {
    for (const char* name : {"MenuForm", "PauseForm", "LoseForm", "AdFailForm"})
      WriteAsset("UI/UIForms/" + std::string(name) + ".tmpl",
                 R"({"name": ")" + std::string(name) +
                     R"(", "components": [{"type": "TestRecordingForm"}, {"type": "TestLifecycleCounter"}]})");
    Forms().AddUIGroup("Default", 2);
    Forms().AddUIGroup("Popup", 5);
  }

  UIFormService& Forms() { return Framework().UI(); }

  // Looks the form up anew by id, so it finds only open forms. Take a reference before closing if
  // the instance is still needed afterwards.
  RecordingForm& Form(int serialId) {
    RecordingForm* form = dynamic_cast<RecordingForm*>(Forms().GetUIForm(serialId));
    EXPECT_NE(form, nullptr) << "form " << serialId << " is not open";
    return *form;
  }

  /// Opens the form and runs the frame that builds it; returns its serial id.
  int Open(const std::string& name, const char* group = "Default", bool pauseCovered = false,
           FormContext context = {}) {
    const int serialId = Forms().OpenUIForm(FormAsset(name), group, 50, pauseCovered, context);
    EXPECT_GT(serialId, 0);
    Frames();
    return serialId;
  }

  EventRecorder<OpenUIFormSuccessEventArgs> m_Opened{Bus()};
  EventRecorder<OpenUIFormFailureEventArgs> m_OpenFailed{Bus()};
  EventRecorder<CloseUIFormCompleteEventArgs> m_Closed{Bus()};
};

TEST_F(UIFormServiceTest, AnOpenCompletesInTheNextUpdateAndItsEventCarriesTheForm) {
  // Only the address matters: it must come back unchanged as the user data in the form and in the
  // event.
  const int procedure = 0;
  const int serialId = Forms().OpenUIForm(FormAsset("MenuForm"), "Default", 50, false, &procedure);
  EXPECT_TRUE(Forms().IsLoadingUIForm(serialId));
  EXPECT_TRUE(Forms().IsLoadingUIForm(FormAsset("MenuForm")));
  EXPECT_FALSE(Forms().HasUIForm(FormAsset("MenuForm")));

  Frames();
  ASSERT_TRUE(Forms().HasUIForm(FormAsset("MenuForm")));
  RecordingForm& menu = Form(serialId);
  // The last entry gives the group's depth, 2, and then the form's place in the group, 1.
  EXPECT_EQ(menu.Calls, (std::vector<std::string>{"Init", "Open", "Depth 2 1"}));
  EXPECT_EQ(menu.LastUserData, &procedure);
  EXPECT_TRUE(menu.Object().ActiveSelf());
  EXPECT_EQ(menu.Object().Parent(), &Forms().GetUIGroup("Default")->Object());
  EXPECT_EQ(menu.Object().Parent()->Name(), "UI Group - Default");
  EXPECT_EQ(Forms().GetUIForm(FormAsset("MenuForm")), &menu);

  // The form is open already, but its success event is checked only after one more frame.
  Frames();
  ASSERT_EQ(m_Opened.Events.size(), 1u);
  EXPECT_EQ(m_Opened.Events[0].SerialId, serialId);
  EXPECT_EQ(m_Opened.Events[0].FormLogic, &menu);
  EXPECT_EQ(m_Opened.Events[0].UIFormAssetName, FormAsset("MenuForm"));
  EXPECT_EQ(m_Opened.Events[0].UserData, &procedure);
}

TEST_F(UIFormServiceTest, TheContextReachesAFormThatTakesItsTypeAndAnyOtherTypeIsRefusedByName) {
  int mutableNumber = 4;
  const int readOnlyNumber = 5;
  const double wrongType = 6;
  struct Case {
    const char* Label;
    FormContext Context;
    const int* Read;      // what Get<const int>() answers in OnOpen
    int* Written;         // what Get<int>() answers
    bool Refused;
  };
  const Case cases[] = {
      {"none", {}, nullptr, nullptr, false},
      {"an int", &mutableNumber, &mutableNumber, &mutableNumber, false},
      {"a const int: read, not written", &readOnlyNumber, &readOnlyNumber, nullptr, false},
      {"a double", &wrongType, nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    m_Log.Clear();
    const int serialId = Open("MenuForm", "Default", false, c.Context);
    RecordingForm& menu = Form(serialId);
    // The same asset is opened in each pass, so a reused form must not show the context of the row
    // before: the refused double leaves it with none.
    EXPECT_EQ(menu.LastContext.Get<const int>(), c.Read) << c.Label;
    EXPECT_EQ(menu.LastContext.Get<int>(), c.Written) << c.Label;
    EXPECT_EQ(menu.LastContext.Get<double>(), nullptr) << c.Label;
    EXPECT_EQ(m_Log.Contains(LogLevel::Error, "form \"Assets/GameMain/UI/UIForms/MenuForm.tmpl\" (RecordingForm) was "
                                              "opened with a double but takes a int; it opens without it"),
              c.Refused)
        << c.Label;
    EXPECT_TRUE(menu.Available()) << c.Label << ": the form opens either way";
    ASSERT_TRUE(Forms().CloseUIForm(menu));
  }
}

TEST_F(UIFormServiceTest, ClosingCoversPausesClosesAndReportsOnce) {
  const int serialId = Open("MenuForm");
  RecordingForm& menu = Form(serialId);
  menu.ClearCalls();
  const int closer = 0;
  ASSERT_TRUE(Forms().CloseUIForm(menu, &closer));
  // Closing steps through cover and pause before the close itself, and Recycle comes last, as the
  // instance goes to the pool.
  EXPECT_EQ(menu.Calls, (std::vector<std::string>{"Cover", "Pause", "Close", "Recycle"}));
  EXPECT_FALSE(menu.Object().ActiveSelf());
  EXPECT_FALSE(Forms().HasUIForm(serialId));
  // The reference is still good, since the instance is pooled and not destroyed; only its serial
  // id is taken away.
  EXPECT_EQ(menu.SerialId(), 0);

  EXPECT_FALSE(Forms().CloseUIForm(menu)) << "a second close is refused";
  EXPECT_FALSE(Forms().CloseUIForm(serialId));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "it is neither open nor loading"));
  EXPECT_EQ(menu.Count("Close"), 1);
  Frames();
  // One event after three close calls: the refused ones send nothing.
  ASSERT_EQ(m_Closed.Events.size(), 1u);
  EXPECT_EQ(m_Closed.Events[0].SerialId, serialId);
  EXPECT_EQ(m_Closed.Events[0].UIFormAssetName, FormAsset("MenuForm"));
  EXPECT_EQ(m_Closed.Events[0].UserData, &closer);
}

TEST_F(UIFormServiceTest, AClosedInstanceIsReusedForTheNextOpenOfItsAsset) {
  const int first = Open("MenuForm");
  RecordingForm& menu = Form(first);
  SceneObject& object = menu.Object();
  // The counter tells whether the object is switched off while pooled: two opens must give two
  // enables.
  LifecycleCounter& counter = *object.GetComponent<LifecycleCounter>();
  Forms().CloseUIForm(first);
  EXPECT_EQ(Forms().PooledInstanceCount(), 1u);

  const int second = Open("MenuForm", "Popup");
  EXPECT_NE(second, first);
  EXPECT_EQ(&Form(second), &menu);
  EXPECT_EQ(&menu.Object(), &object);
  EXPECT_EQ(object.Parent(), &Forms().GetUIGroup("Popup")->Object()) << "moved to the group it opens in";
  EXPECT_EQ(menu.Count("Init"), 1);
  EXPECT_EQ(menu.Count("Open"), 2);
  EXPECT_EQ(menu.SortOrder, 5 * 10000 + 1 * 100 + 5) << "the depth is given again";
  EXPECT_EQ(counter.Enables, 2);
  EXPECT_EQ(Forms().PooledInstanceCount(), 0u);
}

TEST_F(UIFormServiceTest, SeveralInstancesOfOneAssetMayBeOpen) {
  const int first = Open("LoseForm");
  const int second = Open("LoseForm");
  EXPECT_NE(&Form(first), &Form(second));
  EXPECT_EQ(Forms().GetUIForms(FormAsset("LoseForm")).size(), 2u);
  EXPECT_EQ(Forms().GetUIForm(FormAsset("LoseForm")), &Form(second)) << "the top one";
}

TEST_F(UIFormServiceTest, DepthsOrderFormsWithinAndAcrossGroups) {
  const int menu = Open("MenuForm");
  const int pause = Open("PauseForm");
  const int lose = Open("LoseForm");
  const int adFail = Open("AdFailForm", "Popup");
  EXPECT_EQ(Form(menu).DepthInUIGroup(), 1);
  EXPECT_EQ(Form(pause).DepthInUIGroup(), 2);
  EXPECT_EQ(Form(lose).DepthInUIGroup(), 3);
  // Group depth counts ten thousands and the place in the group counts hundreds, so 2 and 3 give
  // 20305. The first form in Popup gets 50105 and so lies above it.
  EXPECT_EQ(Form(lose).SortOrder, 2 * 10000 + 3 * 100 + 5);
  EXPECT_EQ(Form(adFail).SortOrder, 5 * 10000 + 1 * 100 + 5);
  EXPECT_GT(Form(adFail).SortOrder, Form(lose).SortOrder) << "a deeper group draws above";
  EXPECT_EQ(Forms().GetUIGroup("Default")->CurrentUIForm(), &Form(lose));

  // Closing the middle form moves the one above it down, from 20305 to 20205, and leaves the one
  // below alone.
  Forms().CloseUIForm(pause);
  EXPECT_EQ(Form(lose).DepthInUIGroup(), 2);
  EXPECT_EQ(Form(lose).SortOrder, 2 * 10000 + 2 * 100 + 5);
  EXPECT_EQ(Form(menu).DepthInUIGroup(), 1);

  Form(menu).ClearCalls();
  Forms().GetUIGroup("Default")->SetDepth(7);
  EXPECT_EQ(Form(menu).SortOrder, 7 * 10000 + 1 * 100 + 5);
  EXPECT_EQ(Form(menu).Calls, (std::vector<std::string>{"Depth 7 1"}));
  EXPECT_EQ(Forms().GetUIGroup("Default")->Helper()->Depth(), 7);
}

TEST_F(UIFormServiceTest, AFormThatPausesCoveredFormsHidesThemUntilItCloses) {
  const int menu = Open("MenuForm");
  // The flag belongs to the form on top and says what happens to those beneath it; without it they
  // are covered but stay active.
  const int lose = Open("LoseForm", "Default", false);
  EXPECT_TRUE(Form(menu).Covered());
  EXPECT_FALSE(Form(menu).Paused()) << "covered but still shown";
  EXPECT_TRUE(Form(menu).Object().ActiveSelf());

  const int pause = Open("PauseForm", "Default", true);
  EXPECT_TRUE(Form(lose).Paused());
  EXPECT_TRUE(Form(menu).Paused());
  EXPECT_FALSE(Form(lose).Object().ActiveSelf());
  EXPECT_FALSE(Form(pause).Covered());

  Form(lose).ClearCalls();
  Forms().CloseUIForm(pause);
  EXPECT_EQ(Form(lose).Calls, (std::vector<std::string>{"Resume", "Reveal"})) << "its place is unchanged";
  EXPECT_TRUE(Form(lose).Object().ActiveSelf());
  // With the pausing form gone the menu is resumed too, yet it stays covered by the other form.
  EXPECT_FALSE(Form(menu).Paused());
  EXPECT_TRUE(Form(menu).Covered());
}

TEST_F(UIFormServiceTest, APausedGroupPausesAllOfItsForms) {
  const int menu = Open("MenuForm");
  Forms().GetUIGroup("Default")->SetPause(true);
  EXPECT_TRUE(Form(menu).Paused());
  EXPECT_FALSE(Form(menu).Object().ActiveSelf());
  Forms().GetUIGroup("Default")->SetPause(false);
  EXPECT_TRUE(Form(menu).Object().ActiveSelf());
}

TEST_F(UIFormServiceTest, RefocusBringsAFormToTheTopOfItsGroup) {
  const int menu = Open("MenuForm");
  const int pause = Open("PauseForm");
  const int userData = 0;
  // Refocusing swaps the two places: the menu goes from 1 to 2, and the other form goes from 2 to
  // 1 and becomes covered.
  ASSERT_TRUE(Forms().RefocusUIForm(Form(menu), &userData));
  EXPECT_EQ(Forms().GetUIGroup("Default")->CurrentUIForm(), &Form(menu));
  EXPECT_EQ(Form(menu).DepthInUIGroup(), 2);
  EXPECT_EQ(Form(pause).DepthInUIGroup(), 1);
  EXPECT_EQ(Form(menu).Calls.back(), "Refocus");
  EXPECT_EQ(Form(menu).LastUserData, &userData);
  EXPECT_FALSE(Form(menu).Covered());
  EXPECT_TRUE(Form(pause).Covered());
}

TEST_F(UIFormServiceTest, ALayoutThatCannotBeHadFiresTheFailureNamingAssetAndProblem) {
  // This layout can be read but has no components; the other case has no file at all.
  WriteAsset("UI/UIForms/Bare.tmpl", R"({"name": "Bare"})");
  struct Case {
    const char* Asset;
    const char* Problem;
  };
  const Case cases[] = {
      {"Missing", "UI/UIForms/Missing.tmpl: file not found"},
      {"Bare", "the root object \"Bare\" carries no form logic component"},
  };
  const int userData = 0;
  for (const Case& c : cases) Forms().OpenUIForm(FormAsset(c.Asset), "Default", 50, false, &userData);
  // One frame for the loads to fail and one for the events to arrive.
  Frames(2);
  EXPECT_TRUE(m_Opened.Events.empty());
  ASSERT_EQ(m_OpenFailed.Events.size(), 2u);
  // Failures arrive in the order of the opens, so event i belongs to case i.
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].Asset);
    const OpenUIFormFailureEventArgs& e = m_OpenFailed.Events[i];
    EXPECT_EQ(e.UIFormAssetName, FormAsset(cases[i].Asset));
    EXPECT_EQ(e.UIGroupName, "Default");
    EXPECT_EQ(e.UserData, &userData);
    EXPECT_NE(e.ErrorMessage.find(cases[i].Problem), std::string::npos) << e.ErrorMessage;
  }
  EXPECT_EQ(m_World.Find("Bare"), nullptr) << "the built layout without a form goes again";
}

TEST_F(UIFormServiceTest, OpensThatCannotBeMetReturnNoSerialId) {
  EXPECT_EQ(Forms().OpenUIForm(FormAsset("MenuForm"), "NoSuchGroup"), 0);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "UI group \"NoSuchGroup\" does not exist"));
  EXPECT_EQ(Forms().OpenUIForm("", "Default"), 0);
  // The constructor has already added this group, and a name can be added only once.
  EXPECT_FALSE(Forms().AddUIGroup("Default"));
}

TEST_F(UIFormServiceTest, ClosingALoadingFormDropsTheOpen) {
  const int serialId = Forms().OpenUIForm(FormAsset("MenuForm"), "Default");
  // The form is closed before a frame has built it, so there is nothing to report: neither an open
  // nor a close event follows.
  ASSERT_TRUE(Forms().CloseUIForm(serialId));
  Frames(2);
  EXPECT_FALSE(Forms().HasUIForm(FormAsset("MenuForm")));
  EXPECT_TRUE(m_Opened.Events.empty());
  EXPECT_TRUE(m_Closed.Events.empty());
}

TEST_F(UIFormServiceTest, SerialIdsAreNeverReused) {
  const int first = Open("MenuForm");
  Forms().CloseUIForm(first);
  const int second = Open("MenuForm");
  EXPECT_GT(second, first);
  EXPECT_FALSE(Forms().CloseUIForm(first)) << "the old id does not reach the reused instance";
  EXPECT_TRUE(Forms().HasUIForm(second));
}

TEST_F(UIFormServiceTest, ThePoolKeepsAtMostItsCapacity) {
  Forms().SetInstanceCapacity(1);
  const int menu = Open("MenuForm");
  const int pause = Open("PauseForm");
  // Fetched while the form is still open, as the lookup fails once it is closed.
  SceneObject& menuObject = Form(menu).Object();
  Forms().CloseUIForm(menu);
  // With room for one, the second close pushes out the menu's instance; the object is only marked
  // for destruction and can still be asked.
  Forms().CloseUIForm(pause);
  EXPECT_EQ(Forms().PooledInstanceCount(), 1u);
  EXPECT_TRUE(menuObject.IsDestroyRequested()) << "the one closed longest ago goes";
}

TEST_F(UIFormServiceTest, AFormDestroyedOutsideTheServiceLeavesItsGroupInOrder) {
  const int menu = Open("MenuForm");
  const int pause = Open("PauseForm");
  // Goes round the service, which finds out in the frames that follow and then has to close the
  // gap in the group itself.
  m_World.Destroy(Form(pause).Object());
  Frames(2);
  EXPECT_FALSE(Forms().HasUIForm(pause));
  EXPECT_EQ(Forms().GetUIGroup("Default")->UIFormCount(), 1);
  EXPECT_FALSE(Form(menu).Covered()) << "the form below is revealed again";
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "lost its object"));
}

TEST_F(UIFormServiceTest, AFormMayCloseItselfWhileItsGroupIsRefreshed) {
  const int menu = Open("MenuForm");
  const int pause = Open("PauseForm");
  // Closing the top form refreshes the group, which reveals the menu; the menu closes itself
  // from inside that refresh.
  Form(menu).AtReveal = [this](RecordingForm& form) { Forms().CloseUIForm(form); };
  // Fetched before the close: by the time that returns, the menu is closed as well and can no
  // longer be looked up.
  RecordingForm& menuForm = Form(menu);
  ASSERT_TRUE(Forms().CloseUIForm(pause));
  EXPECT_EQ(Forms().GetUIGroup("Default")->UIFormCount(), 0);
  EXPECT_EQ(menuForm.Count("Close"), 1);
  // The nested close is a full one: both instances are pooled and both events are sent, with
  // neither lost nor doubled.
  EXPECT_EQ(Forms().PooledInstanceCount(), 2u);
  Frames();
  EXPECT_EQ(m_Closed.Events.size(), 2u);
}

TEST_F(UIFormServiceTest, ShutdownClosesEveryFormAsAShutdown) {
  RecordingForm& menu = Form(Open("MenuForm"));
  Framework().Shutdown();
  EXPECT_TRUE(menu.LastCloseWasShutdown);
  EXPECT_EQ(Forms().OpenUIForm(FormAsset("MenuForm"), "Default"), 0);
}

}  // namespace
}  // namespace crash::test
