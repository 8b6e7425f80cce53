// The game's forms take the context their openers hand over, checked on open: a form handed an
// object of another type says so, naming itself, and opens as if handed nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFormsWorld.h"
#include "data/Constant.h"
#include "flow/ProcedureMain.h"
#include "flow/ProcedureMenu.h"

namespace crash {
namespace {

using test::GameFormsWorld;

TEST(FormContextTest, AFormHandedAnotherTypeLogsAnErrorNamingItAndOpensWithout) {
  ProcedureMenu menu;
  ProcedureMain main;
  struct Case {
    UIFormId Id;
    FormContext Context;
    std::string Error;
  };
  const std::vector<Case> cases = {
      {UIFormId::GameForm, &menu, "(GameForm) was opened with a ProcedureMenu but takes a ProcedureMain"},
      {UIFormId::SelectLevelForm, &main, "(SelectLevelForm) was opened with a ProcedureMain but takes a ProcedureMenu"},
      {UIFormId::DialogForm, &menu, "(DialogForm) was opened with a ProcedureMenu but takes a DialogParams"},
      {UIFormId::SettingForm, &main, "(SettingForm) was opened with a ProcedureMain but takes nothing"},
  };
  for (const Case& c : cases) {
    GameFormsWorld w;
    w.Nodes().Set(Constant::DataNode::CurrentVehicle, std::string("Bike"));
    LogCapture log;
    UGuiForm* form = w.Open<UGuiForm>(c.Id, c.Context);
    ASSERT_NE(form, nullptr) << c.Error;
    EXPECT_TRUE(form->Available()) << c.Error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error)) << c.Error;
    w.Steps(3);
    EXPECT_TRUE(form->Available()) << c.Error << ": the form runs on without it";
  }
}

}  // namespace
}  // namespace crash
