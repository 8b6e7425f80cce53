// Reading input scripts: every action kind, the three ways of timing, comments, and bad lines
// reported by their number while the good ones around them still count.

#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDirectory.h"

namespace crash {
namespace {

// One script line and the single action it must parse to. The test compares every field, so a row
// that leaves out the later ones also claims that the parser kept them at these defaults. Rows
// fill the fields by position, so a new field belongs at the end.
struct GoodLine {
  const char* Line;
  ScriptTiming Timing;
  // For At the time itself, for the other two timings the delay. A log line without a written
  // delay gets 0.5.
  double Seconds;
  // The awaited text with its quotes and backslashes resolved; empty for the other two timings.
  const char* LogText;
  ScriptActionKind Kind;
  // In the parser's own spelling and not as typed: escape is expected as Escape and n as N. For a
  // handler press it is the form.
  const char* Name;
  const char* Handler = "";
  // 0 means that the line has no level, which is unambiguous because level 0 is refused.
  int Level = 0;
  Vec2 Offset{};
  bool On = false;
  // Rows that pass {} here get the enumerator of value zero, so Watch, and FocusLost below, have
  // to keep that value.
  VideoAnswer Answer = VideoAnswer::Watch;
  AppChange Change = AppChange::FocusLost;
  // Plain autopilot on and off leave this at Keys; touch and pad change it and switch On as well.
  AutopilotHands Hands = AutopilotHands::Keys;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const GoodLine& c, std::ostream* os) { *os << c.Line; }

class InputScriptGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(InputScriptGoodLine, Parses) {
  const GoodLine& c = GetParam();
  const InputScript script = InputScript::Parse(c.Line, "test.txt");
  // The streamed text is evaluated just when the assertion fails, so front() is never called on an
  // empty list. Both assertions stop the test, which keeps the reads below from touching a missing
  // action.
  ASSERT_TRUE(script.Errors.empty()) << script.Errors.front();
  ASSERT_EQ(script.Actions.size(), 1u);
  const ScriptAction& a = script.Actions.front();
  EXPECT_EQ(a.Line, 1);
  EXPECT_EQ(a.Timing, c.Timing);
  EXPECT_DOUBLE_EQ(a.Seconds, c.Seconds);
  EXPECT_EQ(a.LogText, c.LogText);
  EXPECT_EQ(a.Kind, c.Kind);
  EXPECT_EQ(a.Name, c.Name);
  EXPECT_EQ(a.Handler, c.Handler);
  EXPECT_EQ(a.Level, c.Level);
  EXPECT_EQ(a.Offset, c.Offset);
  EXPECT_EQ(a.On, c.On);
  EXPECT_EQ(a.Answer, c.Answer);
  EXPECT_EQ(a.Change, c.Change);
  EXPECT_EQ(a.Hands, c.Hands);
}

using T = ScriptTiming;
using K = ScriptActionKind;

// A number alone is a time, a plus makes it a delay after the previous action, and the word after
// waits for log text. Key names are accepted in lower case, a # inside quotes belongs to the text,
// and blanks, tabs and a comment at the end are skipped. A new action kind needs its own row,
// since nothing checks that the list is complete.
INSTANTIATE_TEST_SUITE_P(
    EveryActionAndTiming, InputScriptGoodLine,
    ::testing::Values(
        GoodLine{"0 key down Space", T::At, 0, "", K::KeyDown, "Space"},
        GoodLine{"1.5 key up escape", T::At, 1.5, "", K::KeyUp, "Escape"},
        GoodLine{"+0.25 key tap slash", T::AfterPrevious, 0.25, "", K::KeyTap, "Slash"},
        GoodLine{"+0 key tap n", T::AfterPrevious, 0, "", K::KeyTap, "N"},
        GoodLine{"2 key tap 2", T::At, 2, "", K::KeyTap, "2"},
        GoodLine{"after \"Menu流程\" press MenuForm.OnCommonButtonClick", T::AfterLogLine, 0.5, "Menu流程", K::PressHandler,
                 "MenuForm", "OnCommonButtonClick"},
        GoodLine{"after \"Load scene 'x' OK.\" +2 press GameForm.Pause", T::AfterLogLine, 2, "Load scene 'x' OK.",
                 K::PressHandler, "GameForm", "Pause"},
        GoodLine{"after \"say \\\"hi\\\" # here\" +0 quit", T::AfterLogLine, 0, "say \"hi\" # here", K::Quit, ""},
        GoodLine{"3 press LevelItem 3", T::At, 3, "", K::PressLevelItem, "", "", 3},
        GoodLine{"3 press VehicleItem FlyChair", T::At, 3, "", K::PressVehicleItem, "FlyChair"},
        GoodLine{"3 press VehicleItem \"MotorBike\"", T::At, 3, "", K::PressVehicleItem, "MotorBike"},
        GoodLine{"3 press ControlKey Forward", T::At, 3, "", K::PressControlKey, "Forward"},
        GoodLine{"4 stick BikeStick 30 -12.5", T::At, 4, "", K::Stick, "BikeStick", "", 0, Vec2{30, -12.5f}},
        GoodLine{"4 stick MotorControlBall release", T::At, 4, "", K::StickRelease, "MotorControlBall"},
        GoodLine{"5 autopilot on", T::At, 5, "", K::Autopilot, "", "", 0, {}, true},
        GoodLine{"5 autopilot off", T::At, 5, "", K::Autopilot, "", "", 0, {}, false},
        GoodLine{"5 autopilot touch", T::At, 5, "", K::Autopilot, "", "", 0, {}, true, {}, {}, AutopilotHands::Touch},
        GoodLine{"5 autopilot pad", T::At, 5, "", K::Autopilot, "", "", 0, {}, true, {}, {}, AutopilotHands::Pad},
        GoodLine{"1 pad tap DPadDown", T::At, 1, "", K::PadTap, "DPadDown"},
        GoodLine{"+1 pad down A", T::AfterPrevious, 1, "", K::PadDown, "A"},
        GoodLine{"+1 pad up Start", T::AfterPrevious, 1, "", K::PadUp, "Start"},
        GoodLine{"0 touch on", T::At, 0, "", K::Touch, "", "", 0, {}, true},
        GoodLine{"0 touch off", T::At, 0, "", K::Touch, "", "", 0, {}, false},
        GoodLine{"6 video watch", T::At, 6, "", K::Video, "", "", 0, {}, false, VideoAnswer::Watch},
        GoodLine{"6 video skip", T::At, 6, "", K::Video, "", "", 0, {}, false, VideoAnswer::Skip},
        GoodLine{"6 video fail", T::At, 6, "", K::Video, "", "", 0, {}, false, VideoAnswer::Fail},
        GoodLine{"+0.2 click", T::AfterPrevious, 0.2, "", K::Click, ""},
        GoodLine{"7 app focus-lost", T::At, 7, "", K::App, "", "", 0, {}, false, VideoAnswer::Watch, AppChange::FocusLost},
        GoodLine{"7 app focus-gained", T::At, 7, "", K::App, "", "", 0, {}, false, VideoAnswer::Watch, AppChange::FocusGained},
        GoodLine{"7 app background", T::At, 7, "", K::App, "", "", 0, {}, false, VideoAnswer::Watch, AppChange::Background},
        GoodLine{"7 app foreground", T::At, 7, "", K::App, "", "", 0, {}, false, VideoAnswer::Watch, AppChange::Foreground},
        GoodLine{"  7\tquit   # the end", T::At, 7, "", K::Quit, ""}));

// A line the parser must refuse and its message, without the file and line number that the test
// puts in front. The whole message is compared, so rewording one in the parser means changing its
// row.
struct BadLine {
  const char* Line;
  const char* Problem;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << c.Line; }

class InputScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptBadLine, IsReportedByItsNumberAndLeftOut) {
  // A good line on each side: both still count.
  const std::string text = "0 key down A\n\n" + std::string(GetParam().Line) + "\n+1 quit\n";
  const InputScript script = InputScript::Parse(text, "run.txt");
  ASSERT_EQ(script.Errors.size(), 1u);
  EXPECT_EQ(script.Errors.front(), std::string("run.txt line 3: ") + GetParam().Problem);
  ASSERT_EQ(script.Actions.size(), 2u);
  EXPECT_EQ(script.Actions[0].Line, 1);
  EXPECT_EQ(script.Actions[1].Line, 4);
}

// The C library reads nan and inf as numbers, so they have to be refused explicitly: a nan time
// compares false with everything and an inf one never arrives. 1e39 is finite as a double but
// above the largest float, about 3.4e38, and 6.6e20 does not fit an integer level. A delay is
// quoted without its plus.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfMistake, InputScriptBadLine,
    ::testing::Values(
        BadLine{"jump", "the time \"jump\" is not a number of seconds"},
        BadLine{"-1 quit", "the time \"-1\" is not a number of seconds"},
        BadLine{"+x quit", "the delay \"x\" is not a number of seconds"},
        BadLine{"1 press LevelItem 6.6e20", "\"6.6e20\" is not a level number"},
        BadLine{"nan quit", "the time \"nan\" is not a number of seconds"},
        BadLine{"inf quit", "the time \"inf\" is not a number of seconds"},
        BadLine{"+nan quit", "the delay \"nan\" is not a number of seconds"},
        BadLine{"after \"x\" +inf quit", "the delay \"inf\" is not a number of seconds"},
        BadLine{"1 stick BikeStick nan nan", "\"nan nan\" is not an offset X Y of finite numbers"},
        BadLine{"1 stick BikeStick 0 inf", "\"0 inf\" is not an offset X Y of finite numbers"},
        BadLine{"1 stick BikeStick 1e39 0", "\"1e39 0\" is not an offset X Y of finite numbers"},
        BadLine{"1", "missing an action"},
        BadLine{"1 jump", "unknown action \"jump\""},
        BadLine{"1 key press A", "\"press\" is not a key action (down|up|tap)"},
        BadLine{"1 key down", "missing the key"},
        BadLine{"1 key down Bogus", "\"Bogus\" is not a key name"},
        BadLine{"1 press Menu", "\"Menu\" is not FORM.HANDLER, LevelItem N, VehicleItem NAME or ControlKey NAME"},
        BadLine{"1 press .Pause", "\".Pause\" is not FORM.HANDLER, LevelItem N, VehicleItem NAME or ControlKey NAME"},
        BadLine{"1 press A.B.C", "\"A.B.C\" is not FORM.HANDLER, LevelItem N, VehicleItem NAME or ControlKey NAME"},
        BadLine{"1 press LevelItem 0", "\"0\" is not a level number"},
        BadLine{"1 press LevelItem 1.5", "\"1.5\" is not a level number"},
        BadLine{"1 press VehicleItem Boat", "\"Boat\" is not a vehicle (Bike, Car, FlyChair or MotorBike)"},
        BadLine{"1 press ControlKey Fly", "\"Fly\" is not a control (Forward, Back, Jump ...)"},
        BadLine{"1 stick BikeStick 3", "missing the stick's y offset"},
        BadLine{"1 stick BikeStick a b", "\"a b\" is not an offset X Y of finite numbers"},
        BadLine{"1 autopilot maybe", "\"maybe\" is not autopilot's switch (off|on|touch|pad)"},
        BadLine{"1 pad tap Z", "\"Z\" is not a pad button (A, B, X, Y, Back, Start, DPadUp ...)"},
        BadLine{"1 touch", "missing touch's switch"},
        BadLine{"1 touch screen", "\"screen\" is not touch's switch (off|on)"},
        BadLine{"1 video later", "\"later\" is not a video answer (watch|skip|fail)"},
        BadLine{"1 app asleep", "\"asleep\" is not an app change (focus-lost|focus-gained|background|foreground)"},
        BadLine{"1 quit now", "unexpected \"now\" after the action"},
        BadLine{"1 click twice", "unexpected \"twice\" after the action"},
        BadLine{"after Menu quit", "the log text after \"after\" must be in double quotes"},
        BadLine{"after \"\" quit", "the log text after \"after\" is empty"},
        BadLine{"after \"open quit", "the quoted text is not closed"},
        BadLine{"after \"x\" +soon quit", "the delay \"soon\" is not a number of seconds"}));

TEST(InputScript, CommentsAndBlankLinesCountForLineNumbersOnly) {
  const InputScript script = InputScript::Parse("# a comment\n\n   \n1 quit # bye\r\n", "s.txt");
  EXPECT_TRUE(script.Errors.empty());
  ASSERT_EQ(script.Actions.size(), 1u);
  EXPECT_EQ(script.Actions[0].Line, 4);
  // The text keeps its comment but loses the carriage return, so files with Windows line ends read
  // the same.
  EXPECT_EQ(script.Actions[0].Text, "1 quit # bye");
}

TEST(InputScript, LoadNamesTheFileInItsMessages) {
  TempDirectory folder;
  const std::filesystem::path file = folder.Path() / "demo.txt";
  // The unnamed stream is closed at the end of this statement, so the file is complete before Load
  // opens it.
  std::ofstream(file) << "1 quit\n2 dance\n";
  const InputScript script = InputScript::Load(file);
  EXPECT_EQ(script.Name, "demo.txt");
  ASSERT_EQ(script.Errors.size(), 1u);
  EXPECT_EQ(script.Errors[0], "demo.txt line 2: unknown action \"dance\"");

  // A file that cannot be read gives one error without a line number instead of an exception, so a
  // caller has to look at Errors.
  const InputScript missing = InputScript::Load(folder.Path() / "gone.txt");
  ASSERT_EQ(missing.Errors.size(), 1u);
  EXPECT_EQ(missing.Errors[0], "gone.txt: cannot be read");
}

}  // namespace
}  // namespace crash
