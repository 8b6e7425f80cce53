/*
 * Checks that the data row types pick the right columns out of tab-separated text and out of the
 * binary layout. Well-formed one-row tables go through ParseOne, which parses them into a new
 * DataTable and hands back the row for its accessors to be checked. Where both formats are tried,
 * the two rows are compared whole, so a column misread in one of them shows up as a difference.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DREntity.h"
#include "data/DRMusic.h"
#include "data/DRScene.h"
#include "data/DRSound.h"
#include "data/DRUIForm.h"
#include "data/DRUISound.h"
#include "platform/framework/BinaryTableBuilder.h"
#include "platform/framework/DataTable.h"

namespace crash {
namespace {
using test::BinaryTableBuilder;
using test::ByteWriter;

template <DataRowType T>
T ParseOne(std::string_view content, DataTableFormat format) {
  DataTable<T> table;
  std::string error;
  // The ASSERT macros need a function returning void, so a failed parse is only recorded here and
  // the caller goes on with a default row.
  EXPECT_TRUE(table.Parse(content, format, error)) << error;
  EXPECT_EQ(table.Count(), 1u);
  return table.Count() == 1 ? table.GetAllDataRows()[0] : T{};
}

TEST(DataRowTypesTest, SoundRowReadsItsColumnsFromText) {
  const DRSound sound = ParseOne<DRSound>("\t1\ta description\tjump\t40\tFalse\t0.8\t0\t50", DataTableFormat::Text);
  EXPECT_EQ(sound.Id(), 1);
  EXPECT_EQ(sound.AssetName(), "jump");
  EXPECT_EQ(sound.Priority(), 40);
  EXPECT_FALSE(sound.Loop());
  EXPECT_FLOAT_EQ(sound.Volume(), 0.8f);
  EXPECT_EQ(sound.SpatialBlend(), 0.0f);
  EXPECT_EQ(sound.MaxDistance(), 50.0f);
}

TEST(DataRowTypesTest, SoundRowReadsTheSameFromBinary) {
  ByteWriter row;
  // The binary row has no description column, and the asset name is an index into the string list:
  // 0 is "jump".
  row.Varint32(1).Varint32(0).Varint32(40).Byte(0).Fixed(0.8f).Fixed(0.0f).Fixed(50.0f);
  const DRSound binary = ParseOne<DRSound>(BinaryTableBuilder().Row(row).String("jump").Build(), DataTableFormat::Binary);
  const DRSound text = ParseOne<DRSound>("\t1\ta description\tjump\t40\tFalse\t0.8\t0\t50", DataTableFormat::Text);
  EXPECT_EQ(binary, text);
}

TEST(DataRowTypesTest, EveryRowTypeReadsItsColumnsInOrder) {
  const DREntity entity = ParseOne<DREntity>("\t10000\tbicycle\tMyBike", DataTableFormat::Text);
  EXPECT_EQ(entity.Id(), 10000);
  EXPECT_EQ(entity.AssetName(), "MyBike");

  const DRMusic music = ParseOne<DRMusic>("\t2\t\tbackground", DataTableFormat::Text);
  EXPECT_EQ(music.AssetName(), "background");

  const DRScene scene = ParseOne<DRScene>("\t4\tgame\tGame\t2", DataTableFormat::Text);
  EXPECT_EQ(scene.AssetName(), "Game");
  EXPECT_EQ(scene.BackgroundMusicId(), 2);

  const DRUISound uiSound = ParseOne<DRUISound>("\t1\t\tui_click\t30\t0.5", DataTableFormat::Text);
  EXPECT_EQ(uiSound.Priority(), 30);
  EXPECT_EQ(uiSound.Volume(), 0.5f);

  const DRUIForm form = ParseOne<DRUIForm>("\t104\tin-game\tGameForm\tMain\tfalse\tTRUE", DataTableFormat::Text);
  EXPECT_EQ(form.AssetName(), "GameForm");
  EXPECT_EQ(form.UIGroupName(), "Main");
  EXPECT_FALSE(form.AllowMultiInstance());
  EXPECT_TRUE(form.PauseCoveredUIForm());

  ByteWriter formRow;
  // Strings are referred to by position, so 1 gives "GameForm" for the asset name and 0 gives
  // "Main" for the group.
  formRow.Varint32(104).Varint32(1).Varint32(0).Byte(0).Byte(1);
  EXPECT_EQ(ParseOne<DRUIForm>(BinaryTableBuilder().Row(formRow).String("Main").String("GameForm").Build(),
                               DataTableFormat::Binary),
            form);
}

TEST(DataRowTypesTest, ARowShortOfColumnsFailsTheTable) {
  DataTable<DRUIForm> table;
  std::string error;
  EXPECT_FALSE(table.Parse("\t104\tin-game\tGameForm\tMain\tFalse", DataTableFormat::Text, error));
  // Columns count from zero and the empty one before the leading tab is column 0, so six columns
  // end at index 5.
  EXPECT_EQ(error, "line 1: column 6 is missing: the row has only 6 column(s).");
}

}  // namespace
}  // namespace crash
