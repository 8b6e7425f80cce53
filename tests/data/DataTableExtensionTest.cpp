/*
 * Tests how a table name becomes a load request, and how composite cell values are parsed. The
 * fixture's service reads from a lambda instead of the disk: LoadDataTable accepts or refuses a
 * name, Update carries out the accepted loads, and m_Asked then shows which paths were wanted. The
 * parser tests need no service; they compare results with exact values and expect an empty
 * optional for malformed text.
 */
#include "data/DataTableExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DREntity.h"
#include "data/DRScene.h"
#include "platform/engine/Log.h"

namespace crash {
namespace {

/// A service whose files are the bodies given by path; every path it was asked for is kept.
class DataTableExtensionTest : public ::testing::Test {
 protected:
  DataTableExtensionTest()
      : m_Service([this](const std::string& path) {
          m_Asked.push_back(path);
          // One body serves both row types: an entity takes "MyBike" from column 3 and ignores the
          // rest, while a scene also reads column 4 as its music id, 1.
          return DataTableFile{"\t10000\t\tMyBike\t1\n", {}};
        }) {}

  DataTableService m_Service;
  std::vector<std::string> m_Asked;
  LogCapture m_Log;
};

TEST_F(DataTableExtensionTest, LoadsTheRowTypeNamedByTheTable) {
  EXPECT_TRUE(DataTableExtension::LoadDataTable(m_Service, "Entity", false, nullptr));
  EXPECT_TRUE(DataTableExtension::LoadDataTable(m_Service, "Scene", false, nullptr));
  m_Service.Update();
  EXPECT_EQ(m_Asked, (std::vector<std::string>{"Assets/GameMain/DataTables/Entity.txt",
                                               "Assets/GameMain/DataTables/Scene.txt"}));
  ASSERT_TRUE(m_Service.HasDataTable<DREntity>());
  EXPECT_EQ(m_Service.GetDataTable<DREntity>()->GetDataRow(10000)->AssetName(), "MyBike");
  EXPECT_EQ(m_Service.GetDataTable<DRScene>()->GetDataRow(10000)->BackgroundMusicId(), 1);
}

TEST_F(DataTableExtensionTest, AnUnderscoreNamesAVariantOfTheTable) {
  EXPECT_TRUE(DataTableExtension::LoadDataTable(m_Service, "Entity_Extra", false, nullptr));
  m_Service.Update();
  EXPECT_EQ(m_Asked, (std::vector<std::string>{"Assets/GameMain/DataTables/Entity_Extra.txt"}));
  // The variant is kept under its own name, so loading it must not make the unnamed table appear.
  EXPECT_FALSE(m_Service.HasDataTable<DREntity>());
  ASSERT_TRUE(m_Service.HasDataTable<DREntity>("Extra"));
  EXPECT_EQ(m_Service.GetDataTable<DREntity>("Extra")->GetDataRow(10000)->AssetName(), "MyBike");
}

TEST_F(DataTableExtensionTest, FromBytesAsksForTheBinaryFile) {
  EXPECT_TRUE(DataTableExtension::LoadDataTable(m_Service, "Scene", true, nullptr));
  m_Service.Update();
  // Only the path matters here, as the lambda answers with text whatever is asked for.
  EXPECT_EQ(m_Asked, (std::vector<std::string>{"Assets/GameMain/DataTables/Scene.bytes"}));
}

TEST_F(DataTableExtensionTest, RefusesBadNamesSilently) {
  // Refused are names with more than one underscore, with nothing before it, with no matching row
  // type, in the wrong case or with the class prefix.
  for (std::string_view name : {"", "Entity_Extra_More", "Unknown", "entity", "DREntity", "_Extra", "Entity__"}) {
    EXPECT_FALSE(DataTableExtension::LoadDataTable(m_Service, name, false, nullptr)) << name;
  }
  // A name wrongly queued would reach the reader only in Update, so it has to run before m_Asked
  // is checked.
  m_Service.Update();
  EXPECT_TRUE(m_Asked.empty());
  EXPECT_TRUE(m_Log.Entries().empty());
}

TEST(DataTableExtensionParseTest, ParsesCompositeValues) {
  EXPECT_EQ(DataTableExtension::ParseColor32("0,128,255,7"), (tables::Color32{0, 128, 255, 7}));
  EXPECT_EQ(DataTableExtension::ParseColor("1, 0.5 ,0,1"), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(DataTableExtension::ParseRect("-1,2,30,40.5"), (tables::Rect{-1, 2, 30, 40.5f}));
  EXPECT_EQ(DataTableExtension::ParseVector2("1.5,-2"), (Vec2{1.5f, -2}));
  EXPECT_EQ(DataTableExtension::ParseVector3("1,2,3"), (Vec3{1, 2, 3}));
  const auto q = DataTableExtension::ParseQuaternion("0,0.7071,0,0.7071");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->y, 0.7071f);
  EXPECT_EQ(q->w, 0.7071f);
  ASSERT_TRUE(DataTableExtension::ParseVector4("1,2,3,4"));
  EXPECT_EQ(DataTableExtension::ParseVector4("1,2,3,4")->w, 4.0f);

  // A vector needs exactly three numbers separated by commas; a missing, empty, extra or
  // non-numeric part rejects the whole text.
  for (std::string_view bad : {"", "1,2", "1,2,3,4", "1,,3", "1,2,x", "1 2 3", "1,2,3,"}) {
    EXPECT_EQ(DataTableExtension::ParseVector3(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(DataTableExtension::ParseColor32("0,0,0,256"), std::nullopt);
  EXPECT_EQ(DataTableExtension::ParseColor32("0,0,0,-1"), std::nullopt);
}

TEST(DataTableExtensionParseTest, ParsesDatesAndTimes) {
  struct Case {
    std::string_view Text;
    // Ticks are 100 ns steps counted from 0001-01-01; empty means that the text must be refused.
    std::optional<std::int64_t> Ticks;
  };
  constexpr std::int64_t kDay = tables::DateTime::TicksPerDay;
  // For 2001-02-03 there are 730518 whole days, and 04:05:06.5 adds 147065000000 ticks. Leaving
  // out the seconds takes off 6.5 s, which is 65000000 ticks. Seven fraction digits reach a single
  // tick, so an eighth is refused.
  const std::vector<Case> cases = {
      {"0001-01-01", 0},
      {"2001-02-03 04:05:06.5", 631167699065000000},
      {"2001/02/03T04:05:06.5", 631167699065000000},
      {"2001-02-03 04:05", 631167699065000000 - 65000000},
      {"2024-02-29", 638447616000000000},
      {"9999-12-31 23:59:59.9999999", tables::DateTime::MaxTicks},
      {"2023-02-29", {}},
      {"2001-13-01", {}},
      {"0000-01-01", {}},
      {"2001-02-03 24:00", {}},
      {"2001-02-03 04:05:06.12345678", {}},
      {"2001-02/03", {}},
      {"3 Feb 2001", {}},
  };
  static_assert(kDay == 864000000000);
  for (const Case& c : cases) {
    const auto parsed = DataTableExtension::ParseDateTime(c.Text);
    EXPECT_EQ(parsed ? std::optional<std::int64_t>(parsed->Ticks) : std::nullopt, c.Ticks) << c.Text;
  }
}

}  // namespace
}  // namespace crash
