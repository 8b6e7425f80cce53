/*
 * Checks a store of named settings that lives in memory and is kept in one JSON file inside a
 * given directory. Most tests write through one store, let it go out of scope and open a second on
 * the same directory, so what they compare has been through the disk. Others plant a damaged, odd
 * or unreadable file first, or block the temporary file that a save needs, and then look at the
 * bytes left behind and at the captured log. Destroying a store saves its pending changes, so the
 * inner blocks matter: they fix the moment at which the file is written.
 */
#include "platform/framework/SettingStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

#include <sys/stat.h>

#include "platform/engine/Log.h"
#include "support/TempDirectory.h"

namespace crash {
namespace {

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Replaces existing content. The temporary stream is closed at the end of the statement, so a
// store opened on the next line sees the whole text.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class SettingStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path SettingsFile() const { return m_Dir.Path() / SettingStore::kFileName; }
  // Builds the name under which the n-th damaged file is kept; numbering starts at 1.
  std::filesystem::path Aside(int n) const {
    return m_Dir.Path() / (std::string(SettingStore::kFileName) + ".damaged-" + std::to_string(n));
  }

  TempDirectory m_Dir;
  LogCapture m_Log;
};

TEST_F(SettingStoreTest, EveryValueTypeSurvivesAReloadFromDisk) {
  const nlohmann::json timeDic = {{"2", 40.0}, {"3", 55.25}};
  {
    SettingStore store(m_Dir.Path());
    store.SetInt("NewestLevel", 3);
    store.SetInt("VehicleType", -1);
    store.SetBool("Bike", true);
    store.SetBool("BeginnersComplete", false);
    store.SetFloat("Setting.MusicVolume", 0.3f);
    store.SetFloat("Data.HeighScoreKey1", 40.123f);
    store.SetString("AllLevels", "1_0_0|2_0_0|3_2_1");
    store.SetString("CurrnetMode", "Surival");
    store.SetString("Greeting", "最远关卡");
    store.SetObject("TimeDic", timeDic);
    ASSERT_TRUE(store.Save());
  }
  SettingStore reloaded(m_Dir.Path());
  EXPECT_EQ(reloaded.GetInt("NewestLevel"), 3);
  EXPECT_EQ(reloaded.GetInt("VehicleType"), -1);
  EXPECT_TRUE(reloaded.GetBool("Bike"));
  EXPECT_TRUE(reloaded.Has("BeginnersComplete"));
  // Passing true as the default shows that the false comes from the file and not from a missing
  // setting.
  EXPECT_FALSE(reloaded.GetBool("BeginnersComplete", true));
  EXPECT_EQ(reloaded.GetFloat("Setting.MusicVolume"), 0.3f);  // exactly the float stored
  EXPECT_EQ(reloaded.GetFloat("Data.HeighScoreKey1"), 40.123f);
  EXPECT_EQ(reloaded.GetString("AllLevels"), "1_0_0|2_0_0|3_2_1");
  EXPECT_EQ(reloaded.GetString("CurrnetMode"), "Surival");
  EXPECT_EQ(reloaded.GetString("Greeting"), "最远关卡");
  EXPECT_EQ(reloaded.GetObject("TimeDic"), timeDic);
  // Ten different names were set above, and the reload must neither lose nor add one.
  EXPECT_EQ(reloaded.Count(), 10);
  EXPECT_FALSE(reloaded.HasUnsavedChanges());
  EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(SettingStoreTest, ShutdownSavesUnsavedChangesAndAnUntouchedStoreWritesNothing) {
  { SettingStore untouched(m_Dir.Path()); }
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  {
    // Save is not called here; the store's destructor has to write the value at the end of the
    // block.
    SettingStore store(m_Dir.Path());
    store.SetString("MyVehicles", "010");
  }
  EXPECT_EQ(SettingStore(m_Dir.Path()).GetString("MyVehicles"), "010");
}

TEST_F(SettingStoreTest, AbsentSettingsGiveTheCallersDefaultsOnAFreshInstall) {
  // Three levels of this path do not exist. Opening a store there is no error and logs nothing;
  // the directories are made by the first save.
  SettingStore store(m_Dir.Path() / "not" / "made" / "yet");
  EXPECT_EQ(store.GetInt("NewestLevel", 1), 1);
  EXPECT_EQ(store.GetFloat("Setting.MusicVolume", 0.3f), 0.3f);
  EXPECT_EQ(store.GetString("Setting.Language", "English"), "English");
  EXPECT_FALSE(store.GetObject("TimeDic").has_value());
  EXPECT_TRUE(m_Log.Entries().empty());
  store.SetInt("NewestLevel", 2);
  EXPECT_TRUE(store.Save());  // makes the directory
  EXPECT_TRUE(std::filesystem::exists(m_Dir.Path() / "not" / "made" / "yet" / SettingStore::kFileName));
}

TEST_F(SettingStoreTest, AFailedSaveLeavesThePreviousFileIntact) {
  {
    SettingStore store(m_Dir.Path());
    store.SetInt("NewestLevel", 5);
    ASSERT_TRUE(store.Save());
  }
  const std::string before = ReadFile(SettingsFile());
  // The temporary file cannot be created: its name is taken by a directory.
  std::filesystem::create_directory(m_Dir.Path() / (std::string(SettingStore::kFileName) + ".tmp"));
  {
    // The store goes out of scope with its change still unsaved, so whatever the destructor
    // attempts must leave the old file alone as well.
    SettingStore store(m_Dir.Path());
    store.SetInt("NewestLevel", 6);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, SettingsFile().string() + " was not saved"));
  }
  EXPECT_EQ(ReadFile(SettingsFile()), before);
  EXPECT_EQ(SettingStore(m_Dir.Path()).GetInt("NewestLevel"), 5);
}

TEST_F(SettingStoreTest, ADamagedFileIsKeptAsideWithAWarningAndTheStoreStartsFromDefaults) {
  // Text is a std::string and not a C string because one case contains a zero byte.
  struct Case {
    const char* What;
    std::string Text;
    const char* Problem;
  };
  // The deep case is balanced brackets, 100 open and 100 closed, so it is refused for its depth
  // and not its syntax. The binary case passes its length of 4, since otherwise the string would
  // end at its leading zero byte. In the UTF-8 case 0xC3 announces a two-byte character, but 0x28
  // cannot continue one.
  const Case cases[] = {
      {"empty", "", "parse error"},
      {"cut short", "{\"NewestLevel\": 3, \"Bike\": tr", "parse error"},
      {"not JSON", "NewestLevel=3", "parse error"},
      {"an array", "[1, 2]", "the top level is a array"},
      {"a string", "\"settings\"", "the top level is a string"},
      {"too deep", std::string(100, '[') + std::string(100, ']'), "nested deeper than"},
      {"binary", std::string("\x00\xff{\x01", 4), "parse error"},
      {"bad UTF-8", "{\"A\": \"\xc3\x28\"}", "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    m_Log.Clear();
    // Clears the previous case's saved and set-aside files, so that each damaged file is again
    // expected under number 1.
    std::filesystem::remove_all(m_Dir.Path());
    std::filesystem::create_directories(m_Dir.Path());
    WriteFile(SettingsFile(), c.Text);

    SettingStore store(m_Dir.Path());
    EXPECT_EQ(store.Count(), 0);
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Settings file " + SettingsFile().string() + " is damaged"));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, c.Problem));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "kept it as " + Aside(1).string()));
    EXPECT_EQ(ReadFile(Aside(1)), c.Text);

    store.SetInt("NewestLevel", 1);
    EXPECT_TRUE(store.Save());
    // Saving fresh settings must not touch the copy that was put aside.
    EXPECT_EQ(ReadFile(Aside(1)), c.Text);
  }
}

TEST_F(SettingStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstKeptAside) {
  WriteFile(SettingsFile(), "first damage");
  { SettingStore store(m_Dir.Path()); }
  WriteFile(SettingsFile(), "second damage");
  { SettingStore store(m_Dir.Path()); }
  // The stores above only opened the files and changed nothing, so the move happens on opening.
  // The second one finds number 1 taken and uses 2.
  EXPECT_EQ(ReadFile(Aside(1)), "first damage");
  EXPECT_EQ(ReadFile(Aside(2)), "second damage");
}

TEST_F(SettingStoreTest, AFileThatIsNoSmallRegularFileIsKeptAsideUnread) {
  // Valid JSON whose filler alone reaches the limit; the 11 characters around it push the file
  // over, so size is the sole reason to refuse it.
  const std::string large = "{\"Big\": \"" + std::string(SettingStore::kMaxFileBytes, 'x') + "\"}";
  // Make puts the obstacle at the settings path. Opening a pipe that has no writer blocks, and
  // reading /dev/zero never ends, so a store that simply read the path would hang here instead of
  // failing.
  const struct {
    const char* What;
    std::function<void(const std::filesystem::path&)> Make;
    const char* Problem;
  } cases[] = {
      {"a pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "not a regular file"},
      {"a link to an endless device", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
       "not a regular file"},
      {"valid but over 1 MB", [&](const auto& path) { WriteFile(path, large); }, "bytes, more than the 1048576"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    m_Log.Clear();
    std::filesystem::remove_all(m_Dir.Path());
    std::filesystem::create_directories(m_Dir.Path());
    c.Make(SettingsFile());

    SettingStore store(m_Dir.Path());
    EXPECT_EQ(store.Count(), 0);
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Settings file " + SettingsFile().string() + " is damaged ("));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, c.Problem));
    // symlink_status looks at the name itself without following a link, so this checks that the
    // link was moved, whatever it points to.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(Aside(1))));
    store.SetInt("NewestLevel", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingStore(m_Dir.Path()).GetInt("NewestLevel"), 2);
  }
}

// "Attempt" is meant literally: a failed attempt also uses up the change, as the next test shows.
TEST_F(SettingStoreTest, SaveChangesWritesOnlyWhenSomethingChangedSinceTheLastAttempt) {
  SettingStore store(m_Dir.Path());
  EXPECT_TRUE(store.SaveChanges());
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  store.SetInt("NewestLevel", 3);
  store.SetBool("Bike", true);
  EXPECT_TRUE(store.SaveChanges());
  EXPECT_EQ(SettingStore(m_Dir.Path()).GetInt("NewestLevel"), 3);
  // Foreign text works as a marker: if SaveChanges wrote without a change, it would be
  // overwritten.
  WriteFile(SettingsFile(), "written by someone else");
  EXPECT_TRUE(store.SaveChanges());
  EXPECT_EQ(ReadFile(SettingsFile()), "written by someone else");
}

// Two rules are interleaved here. Each change allows one attempt, whether or not it succeeds, and
// the handler is called for the first failure of a run, not for those that follow until a save
// succeeds.
TEST_F(SettingStoreTest, AFailingSaveIsToldOnceKeepsTheOldFileAndTheNextChangeTriesAgain) {
  SettingStore store(m_Dir.Path());
  std::vector<std::string> told;
  store.SetSaveFailureHandler([&](const std::string& problem) { told.push_back(problem); });
  store.SetInt("NewestLevel", 2);
  ASSERT_TRUE(store.SaveChanges());
  const std::filesystem::path blocker = m_Dir.Path() / (std::string(SettingStore::kFileName) + ".tmp");
  std::filesystem::create_directory(blocker);  // the temporary file cannot be made

  store.SetInt("NewestLevel", 3);
  EXPECT_FALSE(store.SaveChanges());
  // True here means that there was nothing new to try, not that the file is up to date: the disk
  // still holds 2.
  EXPECT_TRUE(store.SaveChanges()) << "no change, no new attempt";
  store.SetInt("NewestLevel", 4);
  // A new change brings a new attempt, which fails like the first but is not reported to the
  // handler again.
  EXPECT_FALSE(store.SaveChanges());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("cannot create"), std::string::npos) << told[0];
  // A separate store reads the disk, while the one under test answers from memory.
  EXPECT_EQ(SettingStore(m_Dir.Path()).GetInt("NewestLevel"), 2);
  EXPECT_EQ(store.GetInt("NewestLevel"), 4) << "the game goes on with its progress";

  std::filesystem::remove(blocker);
  store.SetBool("Bike", true);
  EXPECT_TRUE(store.SaveChanges());
  // The successful save carries the 4 that could not be written earlier, not just the Bike setting
  // that triggered it.
  EXPECT_EQ(SettingStore(m_Dir.Path()).GetInt("NewestLevel"), 4);
  std::filesystem::create_directory(blocker);
  store.SetBool("Bike", false);
  EXPECT_FALSE(store.SaveChanges());
  EXPECT_EQ(told.size(), 2u) << "told again once saving fails after a success";
}

TEST_F(SettingStoreTest, AFolderThatCannotBeMadeIsNamedInTheLog) {
  WriteFile(m_Dir.Path() / "plain", "a file, not a folder");
  // A plain file stands where a parent directory is needed, so creating this path has to fail.
  const std::filesystem::path folder = m_Dir.Path() / "plain" / "saves";
  SettingStore store(folder);
  int told = 0;
  store.SetSaveFailureHandler([&](const std::string&) { ++told; });
  store.SetInt("NewestLevel", 2);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "the folder " + folder.string() + " cannot be made"));
  // An explicit Save reports to the handler too, not just SaveChanges.
  EXPECT_EQ(told, 1);
}

TEST_F(SettingStoreTest, AFileThatCannotBeReadIsNeverSavedOver) {
  // A directory is treated differently from the pipe and the link above: it is not moved aside,
  // and saving is refused for as long as it could not be read.
  std::filesystem::create_directory(SettingsFile());  // exists, but reading it fails
  SettingStore store(m_Dir.Path());
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "cannot be read"));
  store.SetInt("NewestLevel", 2);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(std::filesystem::is_directory(SettingsFile()));
}

TEST_F(SettingStoreTest, SettingsOfTypesTheStoreDoesNotReadAreKeptWhenSaving) {
  WriteFile(SettingsFile(), R"({"FromANewerVersion": [1, null, "x"], "NewestLevel": 3})");
  {
    SettingStore store(m_Dir.Path());
    store.SetInt("NewestLevel", 4);
    ASSERT_TRUE(store.Save());
  }
  // Parsed directly, because the unknown setting is an array and the test wants its stored form,
  // not what a getter makes of it.
  const nlohmann::json saved = nlohmann::json::parse(ReadFile(SettingsFile()));
  EXPECT_EQ(saved["FromANewerVersion"], nlohmann::json::parse(R"([1, null, "x"])"));
  EXPECT_EQ(saved["NewestLevel"], 4);
}

TEST_F(SettingStoreTest, ReadingAsTheWrongTypeGivesTheDefaultWithAWarningNamingTheSetting) {
  // 3000000000 does not fit a 32-bit int, whose largest value is 2147483647. The others would need
  // a conversion that the store does not make: 2.5 to an integer, 1 to a bool, an array to an
  // object.
  WriteFile(SettingsFile(),
            R"({"NewestLevel": "three", "Volume": 1, "Huge": 3000000000, "Fraction": 2.5, "Bike": 1, "TimeDic": [1]})");
  SettingStore store(m_Dir.Path());
  // Wrapping the call in a function lets one table mix getters with different return types.
  struct Case {
    const char* Name;
    std::function<bool()> GivesDefault;
  };
  // The defaults differ from what a silent conversion would give: 2.5 cut to 2 is not 7, and 1
  // taken as true is not false.
  const Case cases[] = {
      {"NewestLevel", [&] { return store.GetInt("NewestLevel", 1) == 1; }},
      {"Huge", [&] { return store.GetInt("Huge", 7) == 7; }},
      {"Fraction", [&] { return store.GetInt("Fraction", 7) == 7; }},
      {"Bike", [&] { return store.GetBool("Bike", false) == false; }},
      {"TimeDic", [&] { return !store.GetObject("TimeDic").has_value(); }},
      {"Volume", [&] { return store.GetString("Volume", "d") == "d"; }},
  };
  for (const Case& c : cases) {
    // Cleared per case so that the warning found belongs to this setting.
    m_Log.Clear();
    EXPECT_TRUE(c.GivesDefault()) << c.Name;
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, std::string("Setting ") + c.Name + " in ")) << c.Name;
  }
  m_Log.Clear();
  EXPECT_EQ(store.GetFloat("Volume"), 1.0f);  // an integer reads as a float
  EXPECT_TRUE(m_Log.Entries().empty());
}

// JSON has no way to write NaN or infinity, and SetObject takes objects, not arrays. Each refusal
// logs once and creates no setting, hence three log entries and a count of 0.
TEST_F(SettingStoreTest, ValuesTheFileCannotHoldAreRefused) {
  SettingStore store(m_Dir.Path());
  store.SetFloat("Setting.MusicVolume", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("Setting.SoundVolume", std::numeric_limits<float>::infinity());
  store.SetObject("TimeDic", nlohmann::json::array({40.0}));
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(m_Log.Count("not stored"), 3);
}

TEST_F(SettingStoreTest, RemovedSettingsStayRemovedAfterAReload) {
  {
    SettingStore store(m_Dir.Path());
    store.SetBool("Bike", true);
    store.SetBool("Car", true);
    store.Save();
    // The file already holds both settings. The removal is a change in memory that reaches the
    // disk when the store is destroyed, and the second block reads it back.
    EXPECT_TRUE(store.Remove("Bike"));
    EXPECT_FALSE(store.Remove("Bike"));
  }
  {
    SettingStore store(m_Dir.Path());
    EXPECT_FALSE(store.Has("Bike"));
    EXPECT_TRUE(store.Has("Car"));
    // Counts as a change as well, so the destructor writes an empty set of settings.
    store.RemoveAll();
  }
  EXPECT_EQ(SettingStore(m_Dir.Path()).Count(), 0);
}

}  // namespace
}  // namespace crash
