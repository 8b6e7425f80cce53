// The medals: the shipped par times, the medal a time earns, a damaged table named as it loads,
// and the best medal kept in the save (old saves without one, a damaged value).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/AssetFolder.h"
#include "data/BestMedal.h"
#include "data/DRMedal.h"
#include "data/GameServicesFixture.h"
#include "data/Medal.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataTableService.h"
#include "platform/framework/SettingStore.h"

namespace crash {
namespace {

// Two heading lines, which the loader doesn't count as rows. They show the column order the test
// rows follow: an empty first column, the id, an empty note, then the gold, silver and bronze
// times.
constexpr const char* kHeader = "#\tId\t\tGoldTime\tSilverTime\tBronzeTime\n#\tint\t\tfloat\tfloat\tfloat\n";

/// Loads the "Medal" table of `services` as the preload does; returns the load failures.
std::vector<std::string> LoadMedals(GameServices& services, bool fromBytes = false) {
  std::vector<std::string> failures;
  DataTableService& tables = services.Framework->DataTable();
  tables.SetLoadCallbacks({{}, [&](const DataTableLoadFailure& f) { failures.push_back(f.ErrorMessage); }});
  EXPECT_TRUE(DataTableExtension::LoadDataTable(tables, "Medal", fromBytes, nullptr));
  // The load and its failure callback run inside Update, so the list is complete only after this
  // call.
  tables.Update();
  return failures;
}

TEST(MedalTableTest, EveryLevelHasParTimesInOrderAndBothFormatsAgree) {
  // Each format gets services of its own, because both would otherwise load into the same "Medal"
  // table.
  GameServices text, binary;
  ASSERT_EQ(LoadMedals(text), std::vector<std::string>{});
  ASSERT_EQ(LoadMedals(binary, true), std::vector<std::string>{});
  const auto rows = text.Framework->DataTable().GetDataTable<DRMedal>()->GetAllDataRows();
  const auto binaryRows = binary.Framework->DataTable().GetDataTable<DRMedal>()->GetAllDataRows();
  // Giving both end iterators makes a difference in length count as unequal instead of reading
  // past the shorter table.
  ASSERT_TRUE(std::equal(rows.begin(), rows.end(), binaryRows.begin(), binaryRows.end()));
  ASSERT_EQ(rows.size(), 8u);
  for (int level = 1; level <= 8; ++level) {
    // Rows must be stored in level order without gaps: level 1 is row 0 and level 8 is row 7.
    const DRMedal& row = rows[static_cast<std::size_t>(level - 1)];
    EXPECT_EQ(row.Id(), level);
    EXPECT_GT(row.GoldSeconds(), 10) << level;
    EXPECT_LT(row.GoldSeconds(), row.SilverSeconds()) << level;
    EXPECT_LT(row.SilverSeconds(), row.BronzeSeconds()) << level;
  }
}

TEST(MedalTableTest, ARowOutOfOrderFailsTheLoadNamingTheFile) {
  struct Case {
    const char* Row;
  };
  // The three bad rows have a gold time above silver (40 against 30), a gold time of zero, and a
  // bronze time that is not a number.
  for (const Case& c : {Case{"\t1\t\t40\t30\t50\n"}, Case{"\t1\t\t0\t30\t50\n"}, Case{"\t1\t\t20\t30\tsoon\n"}}) {
    AssetFolder assets(true);
    // A good row for level 2 comes first, so the cases also show that one bad row is enough to
    // fail the whole table.
    assets.Write("DataTables/Medal.txt", std::string(kHeader) + "\t2\t\t20\t30\t40\n" + c.Row);
    GameServices services(assets.Root());
    LogCapture log;
    const std::vector<std::string> failures = LoadMedals(services);
    ASSERT_EQ(failures.size(), 1u) << c.Row;
    EXPECT_NE(failures[0].find("Medal.txt"), std::string::npos) << failures[0];
  }
}

TEST(MedalTest, ATimeEarnsTheBestMedalWhoseParTimeItMeets) {
  AssetFolder assets(true);
  assets.Write("DataTables/Medal.txt", std::string(kHeader) + "\t3\t\t20\t30\t40\n");
  GameServices services(assets.Root());
  ASSERT_EQ(LoadMedals(services), std::vector<std::string>{});
  const DataTableService& tables = services.Framework->DataTable();
  struct Case {
    int Level;
    float Seconds;
    Medal Earned;
  };
  // Par times are inclusive: 20 s still earns gold, while 20.01 s misses it and falls to silver. A
  // time of 0 means no time was set and earns nothing, though it is below every par time.
  const Case cases[] = {{3, 12.5f, Medal::Gold},   {3, 20, Medal::Gold},      {3, 20.01f, Medal::Silver},
                        {3, 30, Medal::Silver},   {3, 39.9f, Medal::Bronze}, {3, 40.5f, Medal::None},
                        {3, 0, Medal::None},      {4, 10, Medal::None}};  // no time; a level without par times
  for (const Case& c : cases)
    EXPECT_EQ(Medals::ForTime(tables, c.Level, c.Seconds), c.Earned) << c.Level << " " << c.Seconds;
}

// Gives each test new services with an empty save directory, so no medal carries over from one
// test to another.
class BestMedalTest : public ::testing::Test {
 protected:
  SettingStore& Settings() { return services.Framework->Setting(); }

  GameServices services;
  LogCapture log;
};

TEST_F(BestMedalTest, ASaveWithoutMedalsReadsNoneAndOnlyABetterMedalReplacesTheStoredOne) {
  Settings().SetFloat("Data.HeighScoreKey0", 31.5f);  // a save from before medals
  EXPECT_EQ(BestMedal::Stored(Settings(), 1), Medal::None);
  EXPECT_TRUE(BestMedal::Record(Settings(), 1, Medal::Silver));
  EXPECT_FALSE(BestMedal::Record(Settings(), 1, Medal::Bronze));
  // Equalling the stored medal isn't an improvement, so Record changes nothing and returns false.
  EXPECT_FALSE(BestMedal::Record(Settings(), 1, Medal::Silver));
  EXPECT_EQ(BestMedal::Stored(Settings(), 1), Medal::Silver);
  EXPECT_TRUE(BestMedal::Record(Settings(), 1, Medal::Gold));
  // Keys count levels from zero, so level 1 is kept under "Data.BestMedal0", and gold is stored as
  // 3.
  EXPECT_EQ(Settings().GetInt("Data.BestMedal0"), 3);
  EXPECT_EQ(BestMedal::Stored(Settings(), 2), Medal::None) << "each level its own";
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST_F(BestMedalTest, AStoredValueThatIsNoMedalReadsNoneWithAWarningAndTheNextMedalReplacesIt) {
  // The key ending in 4 belongs to level 5.
  Settings().SetInt("Data.BestMedal4", 7);
  EXPECT_EQ(BestMedal::Stored(Settings(), 5), Medal::None);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Data.BestMedal4 holds 7, not a medal"));
  // The damaged 7 is higher than gold's 3, so comparing raw numbers would block every later medal.
  // It counts as none instead, and even bronze replaces it.
  EXPECT_TRUE(BestMedal::Record(Settings(), 5, Medal::Bronze));
  EXPECT_EQ(BestMedal::Stored(Settings(), 5), Medal::Bronze);
}

}  // namespace
}  // namespace crash
