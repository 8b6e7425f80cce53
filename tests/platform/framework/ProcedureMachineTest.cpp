/*
 * Drives a ProcedureMachine through its whole life: Initialize, Start, Update, changes of
 * procedure and Shutdown. The procedures are recorders that write each lifecycle call into a
 * shared journal and then run an optional hook set by the test, so a test can request changes from
 * inside a callback and compare the exact order of calls. Refused requests are checked through the
 * captured log and through the procedure that stays current.
 */
#include "platform/framework/ProcedureMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/framework/ClassName.h"

namespace crash {
namespace {

using Journal = std::vector<std::string>;

/// Records its lifecycle calls as "<class> <call>"; what it does on enter and update is set per test.
class Recorder : public Procedure {
 public:
  // The journal is held by reference and must outlive the recorder.
  explicit Recorder(Journal& journal) : m_Journal(journal) {}
  std::function<void(Recorder&, ProcedureMachine&)> Enter;
  std::function<void(Recorder&, ProcedureMachine&, float, float)> Update;
  std::function<void(Recorder&, ProcedureMachine&)> Leave;

  // Lets hooks, which are lambdas outside the class, request a change through the base's
  // ChangeState.
  template <class T>
  void Go(ProcedureMachine& machine) {
    ChangeState<T>(machine);
  }

 protected:
  void OnInit(ProcedureMachine&) override { Note("init"); }
  void OnEnter(ProcedureMachine& machine) override {
    // Noted before the hook runs: a hook may change procedure at once, and the entries of that
    // nested change must come after this one.
    Note("enter");
    if (Enter) Enter(*this, machine);
  }
  void OnUpdate(ProcedureMachine& machine, float elapsed, float realElapsed) override {
    Note("update");
    if (Update) Update(*this, machine, elapsed, realElapsed);
  }
  void OnLeave(ProcedureMachine& machine, bool isShutdown) override {
    Note(isShutdown ? "leave (shutdown)" : "leave");
    if (Leave) Leave(*this, machine);
  }
  void OnDestroy(ProcedureMachine&) override { Note("destroy"); }

 private:
  // typeid on the dereferenced object gives the dynamic class, so one base writes "Launch enter"
  // or "Splash enter" as fits.
  void Note(const std::string& call) { m_Journal.push_back(ReadableClassName(typeid(*this)) + " " + call); }
  Journal& m_Journal;
};

// Distinct types are needed because the machine finds its procedures by class.
struct Launch final : Recorder {
  using Recorder::Recorder;
};
struct Splash final : Recorder {
  using Recorder::Recorder;
};
struct ChangeScene final : Recorder {
  using Recorder::Recorder;
};
// Never handed to Initialize; it serves as the class the machine does not know.
struct Unregistered final : Recorder {
  using Recorder::Recorder;
};

class ProcedureMachineTest : public ::testing::Test {
 protected:
  // The order given here is the order of the init calls and, reversed, of the destroy calls.
  // Initialize already runs OnInit, so the journal starts each test with three entries.
  void SetUp() override {
    std::vector<std::unique_ptr<Procedure>> procedures;
    procedures.push_back(std::make_unique<Launch>(m_Journal));
    procedures.push_back(std::make_unique<Splash>(m_Journal));
    procedures.push_back(std::make_unique<ChangeScene>(m_Journal));
    ASSERT_TRUE(m_Machine.Initialize(std::move(procedures)));
  }
  Launch& TheLaunch() { return *m_Machine.GetProcedure<Launch>(); }
  Splash& TheSplash() { return *m_Machine.GetProcedure<Splash>(); }
  ChangeScene& TheChangeScene() { return *m_Machine.GetProcedure<ChangeScene>(); }

  // Declared before m_Machine so that it is destroyed after the machine and the procedures that
  // refer to it.
  Journal m_Journal;
  ProcedureMachine m_Machine;
  LogCapture m_Log;
};

TEST_F(ProcedureMachineTest, TheChainRunsFromTheEntranceHandingDataOn) {
  TheLaunch().Update = [](Recorder& self, ProcedureMachine& machine, float, float) { self.Go<Splash>(machine); };
  TheSplash().Update = [](Recorder& self, ProcedureMachine& machine, float, float) {
    machine.SetData("NextSceneId", 1);
    machine.SetData("GameMode", 0);
    self.Go<ChangeScene>(machine);
  };
  // Starts at -1 because GetData returns 0 for an absent key; neither a hook that never ran nor
  // missing data can pass for the expected 1.
  int sceneSeen = -1;
  TheChangeScene().Enter = [&](Recorder&, ProcedureMachine& machine) { sceneSeen = machine.GetData("NextSceneId"); };

  ASSERT_TRUE(m_Machine.Start<Launch>());
  // One Update runs one procedure: Launch updates and hands over to Splash, whose own update waits
  // for the next call.
  m_Machine.Update(0.02f, 0.02f);
  EXPECT_TRUE(m_Machine.IsCurrent<Splash>());
  m_Machine.Update(0.02f, 0.02f);
  EXPECT_TRUE(m_Machine.IsCurrent<ChangeScene>());
  EXPECT_EQ(sceneSeen, 1);
  EXPECT_EQ(m_Machine.CurrentProcedure(), &TheChangeScene());

  EXPECT_EQ(m_Journal, (Journal{"Launch init", "Splash init", "ChangeScene init", "Launch enter", "Launch update",
                                "Launch leave", "Splash enter", "Splash update", "Splash leave", "ChangeScene enter"}));
}

TEST_F(ProcedureMachineTest, AChangeFromOnEnterMovesOnAtOnce) {
  TheLaunch().Enter = [](Recorder& self, ProcedureMachine& machine) { self.Go<Splash>(machine); };
  m_Machine.Start<Launch>();
  EXPECT_TRUE(m_Machine.IsCurrent<Splash>());
  // The change takes place inside Start, so Splash has been entered before Start returns and
  // without any Update.
  EXPECT_EQ(m_Journal.back(), "Splash enter");
}

TEST_F(ProcedureMachineTest, NamedDataKeepsAcrossChangesAndFallsBackWhenAbsent) {
  m_Machine.Start<Launch>();
  EXPECT_FALSE(m_Machine.HasData("NextSceneId"));
  EXPECT_EQ(m_Machine.GetData("NextSceneId"), 0);
  EXPECT_EQ(m_Machine.GetData("NextSceneId", 99), 99);

  m_Machine.SetData("NextSceneId", 4);
  // Setting a name again replaces its value, so 1 is read below, not 4.
  m_Machine.SetData("NextSceneId", 1);
  m_Machine.SetData("GameMode", 0);
  m_Machine.ChangeProcedure(typeid(Splash));
  EXPECT_EQ(m_Machine.GetData("NextSceneId"), 1);
  EXPECT_TRUE(m_Machine.HasData("GameMode"));
  // A stored 0 counts as present: the result is 0 and not the fallback 7.
  EXPECT_EQ(m_Machine.GetData("GameMode", 7), 0);

  EXPECT_TRUE(m_Machine.RemoveData("GameMode"));
  EXPECT_FALSE(m_Machine.RemoveData("GameMode"));
  EXPECT_FALSE(m_Machine.HasData("GameMode"));
}

TEST_F(ProcedureMachineTest, AChangeToAProcedureTheMachineDoesNotHaveIsRefused) {
  TheLaunch().Update = [](Recorder& self, ProcedureMachine& machine, float, float) { self.Go<Unregistered>(machine); };
  m_Machine.Start<Launch>();
  m_Machine.Update(0.02f, 0.02f);
  EXPECT_TRUE(m_Machine.IsCurrent<Launch>());
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "no procedure Unregistered"));
}

TEST_F(ProcedureMachineTest, AChangeRequestedWhileLeavingIsRefused) {
  // Launch asks for ChangeScene while the change to Splash is already under way; the inner request
  // is refused and the outer change completes.
  TheLaunch().Leave = [](Recorder& self, ProcedureMachine& machine) { self.Go<ChangeScene>(machine); };
  m_Machine.Start<Launch>();
  m_Machine.ChangeProcedure(typeid(Splash));
  EXPECT_TRUE(m_Machine.IsCurrent<Splash>());
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "while a procedure is leaving"));
}

TEST_F(ProcedureMachineTest, StartIsRefusedTwiceAndForAnUnknownEntrance) {
  // A failed start leaves no current procedure, and the machine can still be started afterwards.
  EXPECT_FALSE(m_Machine.Start<Unregistered>());
  EXPECT_EQ(m_Machine.CurrentProcedure(), nullptr);
  EXPECT_TRUE(m_Machine.Start<Launch>());
  EXPECT_FALSE(m_Machine.Start<Splash>());
  EXPECT_TRUE(m_Machine.IsCurrent<Launch>());
}

TEST_F(ProcedureMachineTest, UpdatePassesBothTimesAndCountsTimeInTheCurrentProcedure) {
  float elapsedSeen = 0.0f;
  float realSeen = 0.0f;
  TheLaunch().Update = [&](Recorder&, ProcedureMachine&, float elapsed, float real) {
    elapsedSeen = elapsed;
    realSeen = real;
  };
  m_Machine.Start<Launch>();
  m_Machine.Update(0.004f, 0.02f);
  m_Machine.Update(0.004f, 0.02f);
  EXPECT_FLOAT_EQ(elapsedSeen, 0.004f);
  EXPECT_FLOAT_EQ(realSeen, 0.02f);
  // The time adds up the first argument, not the real time: 2 × 0.004 = 0.008, where real time
  // would give 0.04. A change of procedure resets it to zero.
  EXPECT_FLOAT_EQ(m_Machine.CurrentProcedureTime(), 0.008f);
  m_Machine.ChangeProcedure(typeid(Splash));
  EXPECT_FLOAT_EQ(m_Machine.CurrentProcedureTime(), 0.0f);
}

TEST_F(ProcedureMachineTest, ShutdownLeavesTheCurrentProcedureThenDestroysAllLastFirst) {
  m_Machine.Start<Launch>();
  m_Machine.ChangeProcedure(typeid(Splash));
  // Drops the entries of the start and the change, so the comparison covers Shutdown alone.
  m_Journal.clear();
  m_Machine.Shutdown();
  // Only the current procedure gets a leave call; the destroy calls then run against the order of
  // registration.
  EXPECT_EQ(m_Journal, (Journal{"Splash leave (shutdown)", "ChangeScene destroy", "Splash destroy", "Launch destroy"}));
  EXPECT_EQ(m_Machine.CurrentProcedure(), nullptr);
  m_Machine.Update(0.02f, 0.02f);  // a shut-down machine does nothing
}

TEST(ProcedureMachineSetupTest, InitialiseRefusesNoProceduresAndARepeatedClass) {
  LogCapture log;
  Journal journal;
  ProcedureMachine empty;
  EXPECT_FALSE(empty.Initialize({}));

  ProcedureMachine twice;
  std::vector<std::unique_ptr<Procedure>> procedures;
  procedures.push_back(std::make_unique<Launch>(journal));
  procedures.push_back(std::make_unique<Launch>(journal));
  EXPECT_FALSE(twice.Initialize(std::move(procedures)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Launch given twice"));
  // The repeated class is found before any OnInit runs, so a refused set leaves no procedure half
  // set up.
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace crash
