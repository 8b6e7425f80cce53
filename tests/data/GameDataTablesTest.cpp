// The game's own tables as shipped under Assets/GameMain/DataTables: both formats load, hold
// every id the game looks up, and agree row for row.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DREntity.h"
#include "data/DRMusic.h"
#include "data/DRScene.h"
#include "data/DRSound.h"
#include "data/DRUIForm.h"
#include "data/DRUISound.h"
#include "data/DataTableExtension.h"
#include "platform/framework/DataTableService.h"

namespace crash {
namespace {

// The length of this list must match the table count expected in Load.
constexpr const char* kTableNames[] = {"Scene", "Music", "UIForm", "UISound", "Sound", "Entity"};

/// The six tables loaded the way the preload does it, from text or from bytes.
class GameDataTablesTest : public ::testing::Test {
 protected:
  // Hands out one service per format, shared by the tests of the process. The first call loads the
  // tables and later calls find them there, so the shipped files need not be parsed again for
  // every test.
  static DataTableService& Load(bool fromBytes) {
    static DataTableService text(MakeAssetFileReader(CRASHLINE_ASSETS_DIR));
    static DataTableService binary(MakeAssetFileReader(CRASHLINE_ASSETS_DIR));
    DataTableService& service = fromBytes ? binary : text;
    // An empty service means that nothing has been loaded yet. The load expectations sit inside
    // this branch, so they are reported by whichever test asks first.
    if (service.DataTableCount() == 0) {
      std::vector<std::string> failures;
      service.SetLoadCallbacks({{}, [&](const DataTableLoadFailure& f) { failures.push_back(f.ErrorMessage); }});
      for (const char* name : kTableNames) EXPECT_TRUE(DataTableExtension::LoadDataTable(service, name, fromBytes, nullptr));
      service.Update();
      EXPECT_EQ(failures, std::vector<std::string>{});
      EXPECT_EQ(service.DataTableCount(), 6u);
    }
    return service;
  }

  // Returns the loaded table of one row type. As it returns a reference it can't use the ASSERT
  // macros, so a missing table is thrown as an exception, which GoogleTest reports as a failure of
  // the running test.
  template <DataRowType T>
  static const DataTable<T>& Table(bool fromBytes = false) {
    const DataTable<T>* table = Load(fromBytes).GetDataTable<T>();
    if (table == nullptr) throw std::runtime_error(std::string(T::TypeName) + " did not load");
    return *table;
  }

  // Collects the ids into a sorted set, the order std::includes relies on further down. A repeated
  // id would merge into one entry.
  template <DataRowType T>
  static std::set<std::int32_t> Ids() {
    std::set<std::int32_t> ids;
    for (const T& row : Table<T>().GetAllDataRows()) ids.insert(row.Id());
    return ids;
  }

  template <DataRowType T>
  static void ExpectFormatsAgree() {
    const auto text = Table<T>(false).GetAllDataRows();
    const auto binary = Table<T>(true).GetAllDataRows();
    // The sizes have to match before the loop, which uses one index for both tables. Rows are
    // compared by position, so the same rows in another order would fail too.
    ASSERT_EQ(text.size(), binary.size()) << T::TypeName;
    for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(text[i], binary[i]) << T::TypeName << " row " << i;
  }

  /// An asset name is a bare file name: no folder, no extension, not empty.
  static void ExpectBareName(const std::string& name, std::int32_t id) {
    EXPECT_FALSE(name.empty()) << id;
    EXPECT_EQ(name.find_first_of("/\\."), std::string::npos) << id << ": " << name;
  }
};

TEST_F(GameDataTablesTest, HoldEveryIdTheGameUses) {
  const std::set<std::int32_t> sounds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const std::set<std::int32_t> forms = {1, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112};
  const auto contains = [](const std::set<std::int32_t>& all, const std::set<std::int32_t>& needed) {
    // Only asks that the needed ids are there, so a table may hold more rows than the game looks
    // up.
    return std::includes(all.begin(), all.end(), needed.begin(), needed.end());
  };
  EXPECT_TRUE(contains(Ids<DRMusic>(), {1, 2}));
  EXPECT_TRUE(contains(Ids<DRSound>(), sounds));
  // Compared for equality, unlike the others: a form row that is not in the list fails as well as
  // a missing one.
  EXPECT_EQ(Ids<DRUIForm>(), forms) << "one row per form of the catalogue, and no other";
  EXPECT_TRUE(contains(Ids<DRScene>(), {1, 2, 4}));
  EXPECT_TRUE(contains(Ids<DREntity>(), {10000, 10001, 10002, 10003}));
  // No particular id is required of the interface sounds, just that the table isn't empty.
  EXPECT_GE(Table<DRUISound>().Count(), 1u);
}

TEST_F(GameDataTablesTest, BinaryCopiesAgreeWithTheTextTables) {
  ExpectFormatsAgree<DRScene>();
  ExpectFormatsAgree<DRMusic>();
  ExpectFormatsAgree<DRUIForm>();
  ExpectFormatsAgree<DRUISound>();
  ExpectFormatsAgree<DRSound>();
  ExpectFormatsAgree<DREntity>();
}

TEST_F(GameDataTablesTest, RowsReferToAssetsAndTablesThatMakeSense) {
  for (const DREntity& row : Table<DREntity>().GetAllDataRows()) ExpectBareName(row.AssetName(), row.Id());
  for (const DRMusic& row : Table<DRMusic>().GetAllDataRows()) ExpectBareName(row.AssetName(), row.Id());
  for (const DRUISound& row : Table<DRUISound>().GetAllDataRows()) ExpectBareName(row.AssetName(), row.Id());
  for (const DRScene& row : Table<DRScene>().GetAllDataRows()) {
    ExpectBareName(row.AssetName(), row.Id());
    // A scene names its music by id, so that id must have a row in the music table or the
    // reference leads nowhere.
    EXPECT_TRUE(Table<DRMusic>().HasDataRow(row.BackgroundMusicId())) << "scene " << row.Id();
  }
  for (const DRSound& row : Table<DRSound>().GetAllDataRows()) {
    ExpectBareName(row.AssetName(), row.Id());
    // Volume and spatial blend may take both ends of the range 0 to 1, while the distance below
    // must be strictly above zero.
    EXPECT_GE(row.Volume(), 0.0f) << row.Id();
    EXPECT_LE(row.Volume(), 1.0f) << row.Id();
    EXPECT_GE(row.SpatialBlend(), 0.0f) << row.Id();
    EXPECT_LE(row.SpatialBlend(), 1.0f) << row.Id();
    EXPECT_GT(row.MaxDistance(), 0.0f) << row.Id();
  }
}

TEST_F(GameDataTablesTest, FormsMeetWhatTheirCodeExpects) {
  const DataTable<DRUIForm>& forms = Table<DRUIForm>();
  for (const DRUIForm& row : forms.GetAllDataRows()) {
    ExpectBareName(row.AssetName(), row.Id());
    EXPECT_FALSE(row.UIGroupName().empty()) << row.Id();
  }
  // The motorbike controller finds the in-game form by the layout's name.
  EXPECT_EQ(forms.GetDataRow(104)->AssetName(), "GameForm");
  // The failed-video form opens over whatever is showing, so it has a group of its own.
  const std::string& adFailGroup = forms.GetDataRow(111)->UIGroupName();
  // The other forms may share groups among themselves; the only rule is that none of them uses the
  // group of form 111.
  for (const DRUIForm& row : forms.GetAllDataRows()) {
    if (row.Id() != 111) {
      EXPECT_NE(row.UIGroupName(), adFailGroup) << row.Id();
    }
  }
}

}  // namespace
}  // namespace crash
