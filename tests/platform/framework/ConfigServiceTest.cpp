/*
 * Checks how ConfigService turns tab-separated text into named values. Most tests write a file
 * below a temporary root, queue it with ReadData and run Update, which reads the file and reports
 * the result through the load callbacks. LoadRecorder keeps those reports and LogCapture the
 * warnings, so a test can compare both with the values the service then holds. ParseData and
 * AddConfig fill the service directly, without a file or an Update.
 */
#include "platform/framework/ConfigService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/engine/Log.h"
#include "support/TempDirectory.h"

namespace crash {
namespace {

/// Records every load report.
struct LoadRecorder {
  std::vector<AssetLoadResult> Successes;
  std::vector<AssetLoadResult> Failures;
  // The callbacks hold a pointer to this recorder, so it has to stay in place for as long as the
  // service may report to it.
  AssetLoadCallbacks Callbacks() {
    return {[this](const AssetLoadResult& r) { Successes.push_back(r); },
            [this](const AssetLoadResult& r) { Failures.push_back(r); }};
  }
};

class ConfigServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { m_Config.SetLoadCallbacks(m_Loads.Callbacks()); }
  void WriteConfig(const std::string& name, const std::string& text) {
    // Opening a file for writing does not create its folders, so they are made first; calling this
    // again for existing folders does no harm.
    std::filesystem::create_directories(m_Root.Path() / "GameMain/Configs");
    // Binary mode keeps CR LF and LF exactly as the test wrote them. The stream is a temporary
    // that closes at the end of the statement, so the text is on disk before the service reads it.
    std::ofstream(m_Root.Path() / "GameMain/Configs" / (name + ".txt"), std::ios::binary) << text;
  }

  TempDirectory m_Root;
  ConfigService m_Config{m_Root.Path()};
  LoadRecorder m_Loads;
  LogCapture m_Log;
};

TEST(ConfigServiceAssetTest, TheShippedDefaultConfigNamesTheMenuAndGameScenes) {
  ConfigService config(CRASHLINE_ASSETS_DIR);
  LoadRecorder loads;
  config.SetLoadCallbacks(loads.Callbacks());
  config.ReadData("DefaultConfig", "Assets/GameMain/Configs/DefaultConfig.txt", 100, nullptr);
  config.Update();
  // The first failure's message is streamed only if there is one, as indexing the empty list would
  // be invalid.
  ASSERT_EQ(loads.Successes.size(), 1u) << (loads.Failures.empty() ? "" : loads.Failures[0].ErrorMessage);
  EXPECT_EQ(config.GetInt("Scene.Menu"), 1);
  EXPECT_EQ(config.GetInt("Scene.Game"), 4);
}

TEST_F(ConfigServiceTest, ALoadCompletesInTheNextUpdateAndReportsItsNameAndUserData) {
  // Splitting at tabs makes column 0 the empty text before the first tab, column 1 the name,
  // column 2 a comment and column 3 the value. The '#' line and the blank line give no entries,
  // which is why the count below is 2.
  WriteConfig("DefaultConfig", "#\tcomment\n\n\tScene.Menu\tmenu\t1\r\n\t\"Scene.Game\"\tgame\t\"4\"\n");
  const int requester = 0;
  m_Config.ReadData("DefaultConfig", "Assets/GameMain/Configs/DefaultConfig.txt", 100, &requester);
  EXPECT_FALSE(m_Config.HasConfig("Scene.Menu"));
  EXPECT_TRUE(m_Loads.Successes.empty());

  m_Config.Update();
  ASSERT_EQ(m_Loads.Successes.size(), 1u);
  EXPECT_EQ(m_Loads.Successes[0].Name, "DefaultConfig");
  EXPECT_EQ(m_Loads.Successes[0].AssetName, "Assets/GameMain/Configs/DefaultConfig.txt");
  EXPECT_EQ(m_Loads.Successes[0].UserData, &requester);
  EXPECT_EQ(m_Config.GetInt("Scene.Menu"), 1);
  EXPECT_EQ(m_Config.GetInt("Scene.Game"), 4);  // quotes dropped, CR LF line ends accepted
  EXPECT_EQ(m_Config.Count(), 2);
}

TEST_F(ConfigServiceTest, HigherPriorityLoadsCompleteFirst) {
  // Both files define A. High completes first and stores 2, then Low completes and overwrites it
  // with 1, so priority decides the order of completion and not which value wins.
  WriteConfig("Low", "\tA\t\t1\n");
  WriteConfig("High", "\tA\t\t2\n");
  m_Config.ReadData("Low", "Assets/GameMain/Configs/Low.txt", 0, nullptr);
  m_Config.ReadData("High", "Assets/GameMain/Configs/High.txt", 100, nullptr);
  m_Config.Update();
  ASSERT_EQ(m_Loads.Successes.size(), 2u);
  EXPECT_EQ(m_Loads.Successes[0].Name, "High");
  EXPECT_EQ(m_Config.GetInt("A"), 1);  // the later load's value replaces the earlier one
}

TEST_F(ConfigServiceTest, AnInvalidTextFailsNamingTheFileAndLineAndTakesNothing) {
  struct Case {
    const char* What;
    const char* Text;
    const char* Message;
  };
  const Case cases[] = {
      {"too few columns", "\tScene.Menu\t\t1\n\tScene.Game\t4\n",
       "Bad.txt: line 2: expected at least 4 tab-separated columns, found 3"},
      {"empty name", "#\theader\n\t\tcomment\t1\n", "Bad.txt: line 2: the name (column 1) is empty"},
      {"name twice", "\tScene.Menu\t\t1\n\n\tScene.Menu\t\t2\n", "Bad.txt: line 3: 'Scene.Menu' is given twice (first on line 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The cases share one service and one log, so both records are emptied to keep an earlier
    // case's failure from satisfying this one.
    m_Loads.Failures.clear();
    m_Log.Clear();
    WriteConfig("Bad", c.Text);
    m_Config.ReadData("Bad", "Assets/GameMain/Configs/Bad.txt", 100, nullptr);
    m_Config.Update();
    ASSERT_EQ(m_Loads.Failures.size(), 1u);
    EXPECT_NE(m_Loads.Failures[0].ErrorMessage.find(c.Message), std::string::npos) << m_Loads.Failures[0].ErrorMessage;
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, c.Message));
    // Two of the cases contain a valid line before the bad one; the count of 0 shows that such
    // lines are dropped too.
    EXPECT_EQ(m_Config.Count(), 0);
  }
  EXPECT_TRUE(m_Loads.Successes.empty());
}

TEST_F(ConfigServiceTest, AMissingFileFailsNamingIt) {
  m_Config.ReadData("DefaultConfig", "Assets/GameMain/Configs/DefaultConfig.txt", 100, nullptr);
  m_Config.Update();
  ASSERT_EQ(m_Loads.Failures.size(), 1u);
  EXPECT_NE(m_Loads.Failures[0].ErrorMessage.find("DefaultConfig.txt: cannot open"), std::string::npos);
}

TEST_F(ConfigServiceTest, ALoadAskedForFromACallbackCompletesInTheFollowingUpdate) {
  WriteConfig("First", "\tA\t\t1\n");
  WriteConfig("Second", "\tB\t\t2\n");
  // Replaces the callbacks from SetUp. The request for Second is made while Update is still
  // reporting First, and must wait for the next Update and not join the running one.
  m_Config.SetLoadCallbacks({[&](const AssetLoadResult& r) {
                               m_Loads.Successes.push_back(r);
                               if (r.Name == "First") m_Config.ReadData("Second", "Assets/GameMain/Configs/Second.txt", 0, nullptr);
                             },
                             {}});
  m_Config.ReadData("First", "Assets/GameMain/Configs/First.txt", 0, nullptr);
  m_Config.Update();
  EXPECT_EQ(m_Loads.Successes.size(), 1u);
  m_Config.Update();
  EXPECT_EQ(m_Loads.Successes.size(), 2u);
}

TEST_F(ConfigServiceTest, TypedGettersReadTheTextOrWarnAndFallBack) {
  std::string error;
  ASSERT_TRUE(m_Config.ParseData("\tInt\t\t-12\n\tFloat\t\t0.25\n\tBool\t\ttrue\n\tText\t\t菜单\n\tBad\t\t12abc\n", error));
  EXPECT_EQ(m_Config.GetInt("Int"), -12);
  EXPECT_FLOAT_EQ(m_Config.GetFloat("Float"), 0.25f);
  EXPECT_TRUE(m_Config.GetBool("Bool"));
  EXPECT_EQ(m_Config.GetString("Text"), "菜单");
  EXPECT_EQ(m_Config.GetInt("Missing", 9), 9);
  // A missing name gives the fallback without a warning; only a value that is present but
  // unreadable is logged.
  EXPECT_TRUE(m_Log.Entries().empty());

  EXPECT_EQ(m_Config.GetInt("Bad", 5), 5);
  EXPECT_EQ(m_Config.GetInt("Float", 5), 5);
  EXPECT_FALSE(m_Config.GetBool("Int", false));
  // One warning each for "12abc" read as an integer, "0.25" read as an integer and "-12" read as a
  // bool.
  EXPECT_EQ(m_Log.Count("is not a"), 3);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Config Bad: '12abc' is not a 32-bit integer"));
}

TEST_F(ConfigServiceTest, ConfigsCanBeAddedAndRemovedByName) {
  EXPECT_TRUE(m_Config.AddConfig("Scene.Menu", "1"));
  // Adding never overwrites: the second call is refused and the value stays 1.
  EXPECT_FALSE(m_Config.AddConfig("Scene.Menu", "2"));
  EXPECT_EQ(m_Config.GetInt("Scene.Menu"), 1);
  EXPECT_TRUE(m_Config.RemoveConfig("Scene.Menu"));
  EXPECT_FALSE(m_Config.HasConfig("Scene.Menu"));
}

}  // namespace
}  // namespace crash
