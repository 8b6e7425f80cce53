/*
 * Checks how DataTableService queues, loads, reports and destroys tables of SampleRow.
 * LoadDataTable only records a request; Update then reads the files through the reader function
 * given to the constructor, parses them and calls the success or failure callback for each. The
 * fixture serves files from a map and writes each report into one list, so tests can compare the
 * exact order. The last test swaps the map for the reader that works on real files.
 */
#include "platform/framework/DataTableService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/framework/BinaryTableBuilder.h"
#include "platform/framework/SampleRow.h"
#include "support/TempDirectory.h"

namespace crash {
namespace {
using test::BinaryTableBuilder;
using test::ByteWriter;
using test::SampleRow;

/// A service over in-memory files that records every report in order.
class DataTableServiceTest : public ::testing::Test {
 protected:
  // The reader looks into m_Files at the time of the load, so a test can add files after the
  // service is built. A path that is not in the map gives empty content and an error text, which
  // the service treats as a failed load.
  DataTableServiceTest()
      : m_Service([this](const std::string& path) {
          const auto found = m_Files.find(path);
          if (found == m_Files.end()) return DataTableFile{{}, "cannot open " + path + ": No such file"};
          return DataTableFile{found->second, {}};
        }) {
    m_Service.SetLoadCallbacks({
        [this](const DataTableLoadSuccess& s) { m_Reports.push_back("ok " + s.AssetName); m_Successes.push_back(s); },
        [this](const DataTableLoadFailure& f) { m_Reports.push_back("failed " + f.AssetName); m_Failures.push_back(f); },
    });
  }

  // Declared before the service so that the map the reader uses is built earlier and destroyed
  // later than the service.
  std::map<std::string, std::string> m_Files;
  DataTableService m_Service;
  std::vector<std::string> m_Reports;
  std::vector<DataTableLoadSuccess> m_Successes;
  std::vector<DataTableLoadFailure> m_Failures;
  LogCapture m_Log;
};

// A header and two rows with CR LF line ends. Counting from 0, a row has its id in column 1, the
// name in 3, the count in 4, the bool in 5 and the weight in 6; columns 0 and 2 are empty here.
constexpr std::string_view kGoodText = "#\theader\r\n\t1\t\tone\t10\tTrue\t0.5\r\n\t2\t\ttwo\t20\tFalse\t1\r\n";

TEST_F(DataTableServiceTest, LoadCompletesInTheNextUpdateAndReportsSuccess) {
  m_Files["t/Sample.txt"] = kGoodText;
  // Only the address of this variable matters: it must come back unchanged in the report.
  const int owner = 0;
  m_Service.LoadDataTable<SampleRow>("", "t/Sample.txt", 100, &owner);
  EXPECT_EQ(m_Service.GetDataTable<SampleRow>(), nullptr) << "nothing is loaded inside the call that asks";
  EXPECT_EQ(m_Service.LoadingCount(), 1u);
  EXPECT_TRUE(m_Reports.empty());

  m_Service.Update();
  const DataTable<SampleRow>* table = m_Service.GetDataTable<SampleRow>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Count(), 2u);
  EXPECT_EQ(table->GetDataRow(2)->Name(), "two");
  ASSERT_EQ(m_Successes.size(), 1u);
  EXPECT_EQ(m_Successes[0].RowTypeName, "DRSample");
  EXPECT_EQ(m_Successes[0].TableName, "");
  EXPECT_EQ(m_Successes[0].AssetName, "t/Sample.txt");
  EXPECT_EQ(m_Successes[0].UserData, &owner);
  EXPECT_EQ(m_Successes[0].RowCount, 2u);
  EXPECT_EQ(m_Service.LoadingCount(), 0u);
}

TEST_F(DataTableServiceTest, MalformedTableFailsNamingTableFileAndLine) {
  m_Files["t/Sample.txt"] = "#\theader\n\t1\t\tone\t10\tTrue\t0.5\n\t2\t\ttwo\tmany\tFalse\t1\n";
  m_Service.LoadDataTable<SampleRow>("", "t/Sample.txt", 100, nullptr);
  m_Service.Update();
  EXPECT_FALSE(m_Service.HasDataTable<SampleRow>()) << "a failed load leaves no half table";
  ASSERT_EQ(m_Failures.size(), 1u);
  EXPECT_EQ(m_Failures[0].ErrorMessage,
            "Can not load data table 'DRSample' from 't/Sample.txt': line 3: column 4 \"many\" is not a valid int32.");
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, m_Failures[0].ErrorMessage));
}

TEST_F(DataTableServiceTest, MissingFileFails) {
  m_Service.LoadDataTable<SampleRow>("", "t/Absent.txt", 100, nullptr);
  m_Service.Update();
  ASSERT_EQ(m_Failures.size(), 1u);
  EXPECT_NE(m_Failures[0].ErrorMessage.find("t/Absent.txt"), std::string::npos);
}

TEST_F(DataTableServiceTest, FormatFollowsTheFileExtension) {
  ByteWriter row;
  // Binary rows hold the same values as text rows in the same order, but the name is an index into
  // the string pool: 0 stands for "five".
  row.Varint32(5).Varint32(0).Varint32(3).Byte(1).Fixed(2.5f);
  m_Files["t/Sample.bytes"] = BinaryTableBuilder().Row(row).String("five").Build();
  m_Files["t/Sample_Text.txt"] = kGoodText;
  m_Service.LoadDataTable<SampleRow>("", "t/Sample.bytes", 100, nullptr);
  // The two loads share a row type, so the second needs a name of its own to be kept as a separate
  // table.
  m_Service.LoadDataTable<SampleRow>("Text", "t/Sample_Text.txt", 100, nullptr);
  m_Service.Update();
  // The message is evaluated only if the check fails, and then the list has a first element.
  ASSERT_TRUE(m_Failures.empty()) << m_Failures[0].ErrorMessage;
  EXPECT_EQ(m_Service.GetDataTable<SampleRow>()->GetDataRow(5)->Name(), "five");
  EXPECT_EQ(m_Service.GetDataTable<SampleRow>("Text")->GetDataRow(1)->Name(), "one");
  EXPECT_EQ(m_Service.DataTableCount(), 2u);
}

TEST_F(DataTableServiceTest, HigherPriorityCompletesFirstAndEqualsKeepTheirOrder) {
  for (const char* name : {"A", "B", "C", "D"}) m_Files[std::string("t/") + name + ".txt"] = kGoodText;
  m_Service.LoadDataTable<SampleRow>("A", "t/A.txt", 0, nullptr);
  m_Service.LoadDataTable<SampleRow>("B", "t/B.txt", 100, nullptr);
  m_Service.LoadDataTable<SampleRow>("C", "t/C.txt", 50, nullptr);
  m_Service.LoadDataTable<SampleRow>("D", "t/D.txt", 100, nullptr);
  m_Service.Update();
  // B and D share priority 100 and keep the order they were asked for in, C with 50 follows, and A
  // with 0 comes last although it was asked for first.
  EXPECT_EQ(m_Reports, (std::vector<std::string>{"ok t/B.txt", "ok t/D.txt", "ok t/C.txt", "ok t/A.txt"}));
}

TEST_F(DataTableServiceTest, ASecondLoadOfALoadedTableFailsAndKeepsTheFirst) {
  m_Files["t/Sample.txt"] = kGoodText;
  m_Files["t/Other.txt"] = "\t9\t\tnine\t9\tTrue\t9\n";
  m_Service.LoadDataTable<SampleRow>("", "t/Sample.txt", 100, nullptr);
  // The table is not loaded yet, so this request is accepted. It fails only when its turn comes in
  // Update, after Sample.txt has taken the place, which is why its report is second.
  m_Service.LoadDataTable<SampleRow>("", "t/Other.txt", 100, nullptr);
  m_Service.Update();
  EXPECT_EQ(m_Reports, (std::vector<std::string>{"ok t/Sample.txt", "failed t/Other.txt"}));
  EXPECT_EQ(m_Failures[0].ErrorMessage,
            "Can not load data table 'DRSample' from 't/Other.txt': the table is already loaded.");
  EXPECT_TRUE(m_Service.GetDataTable<SampleRow>()->HasDataRow(1));
  EXPECT_FALSE(m_Service.GetDataTable<SampleRow>()->HasDataRow(9));

  EXPECT_TRUE(m_Service.DestroyDataTable<SampleRow>());
  // The first call removed the table, so there is nothing left to destroy.
  EXPECT_FALSE(m_Service.DestroyDataTable<SampleRow>());
  m_Service.LoadDataTable<SampleRow>("", "t/Other.txt", 100, nullptr);
  m_Service.Update();
  EXPECT_TRUE(m_Service.GetDataTable<SampleRow>()->HasDataRow(9)) << "a destroyed table can be loaded again";
}

TEST_F(DataTableServiceTest, LoadsAskedForByCallbacksWaitForTheNextUpdate) {
  m_Files["t/Sample.txt"] = kGoodText;
  m_Files["t/Next.txt"] = kGoodText;
  m_Service.SetLoadCallbacks({[this](const DataTableLoadSuccess& s) {
                                m_Reports.push_back("ok " + s.AssetName);
                                // Only the unnamed table asks for another load. Without this
                                // condition, Next would ask for itself again each time it
                                // completed.
                                if (s.TableName.empty()) m_Service.LoadDataTable<SampleRow>("Next", "t/Next.txt", 0, nullptr);
                              },
                              {}});
  m_Service.LoadDataTable<SampleRow>("", "t/Sample.txt", 0, nullptr);
  m_Service.Update();
  EXPECT_EQ(m_Reports, (std::vector<std::string>{"ok t/Sample.txt"}));
  // The new request is counted as loading but is not handled by the Update that was running when
  // it was made.
  EXPECT_EQ(m_Service.LoadingCount(), 1u);
  m_Service.Update();
  EXPECT_EQ(m_Reports, (std::vector<std::string>{"ok t/Sample.txt", "ok t/Next.txt"}));
}

TEST(DataTableFileReaderTest, ReadsAssetPathsUnderTheAssetsRoot) {
  const TempDirectory directory;
  const std::filesystem::path& root = directory.Path();
  std::filesystem::create_directories(root / "GameMain/DataTables");
  std::ofstream(root / "GameMain/DataTables/Sample.txt", std::ios::binary) << kGoodText;

  // The root takes the place of the leading "Assets" in an asset path, so
  // "Assets/GameMain/DataTables/Sample.txt" is read from GameMain/DataTables/Sample.txt below the
  // temporary directory.
  DataTableService service(MakeAssetFileReader(root));
  std::string failure;
  // No success callback is set although Sample.txt loads, so the service has to cope with an empty
  // one.
  service.SetLoadCallbacks({{}, [&](const DataTableLoadFailure& f) { failure = f.ErrorMessage; }});
  service.LoadDataTable<SampleRow>("", "Assets/GameMain/DataTables/Sample.txt", 100, nullptr);
  service.LoadDataTable<SampleRow>("Absent", "Assets/GameMain/DataTables/Absent.txt", 100, nullptr);
  service.Update();
  EXPECT_EQ(service.GetDataTable<SampleRow>()->Count(), 2u);
  EXPECT_NE(failure.find("Absent.txt"), std::string::npos) << failure;
}

}  // namespace
}  // namespace crash
