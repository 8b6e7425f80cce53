/*
 * Compares the paths AssetUtility builds from bare asset names with the exact strings expected.
 * For configs, data tables and dictionaries a flag picks the extension: false gives the text form
 * (.txt, or .xml for a dictionary) and true gives .bytes. A dictionary's path also carries the
 * language as a folder.
 */
#include "data/AssetUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crash {
namespace {

TEST(AssetUtilityTest, BuildsEveryAssetPath) {
  struct Case {
    std::string Actual;
    std::string Expected;
  };
  // Each path is built while the table is filled, so a new asset kind needs only one more row
  // here.
  const std::vector<Case> cases = {
      {AssetUtility::GetConfigAsset("DefaultConfig", false), "Assets/GameMain/Configs/DefaultConfig.txt"},
      {AssetUtility::GetConfigAsset("DefaultConfig", true), "Assets/GameMain/Configs/DefaultConfig.bytes"},
      {AssetUtility::GetDataTableAsset("Entity_Extra", false), "Assets/GameMain/DataTables/Entity_Extra.txt"},
      {AssetUtility::GetDataTableAsset("Scene", true), "Assets/GameMain/DataTables/Scene.bytes"},
      {AssetUtility::GetDictionaryAsset(Language::English, "Default", false),
       "Assets/GameMain/Localization/English/Dictionaries/Default.xml"},
      {AssetUtility::GetDictionaryAsset(Language::ChineseSimplified, "Default", true),
       "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.bytes"},
      {AssetUtility::GetFontAsset("MainFont"), "Assets/GameMain/Fonts/MainFont.ttf"},
      {AssetUtility::GetSceneAsset("Menu"), "Assets/GameMain/Scenes/Menu.scene"},
      {AssetUtility::GetMusicAsset("background"), "Assets/GameMain/Music/background.mp3"},
      {AssetUtility::GetSoundAsset("explosion"), "Assets/GameMain/Sounds/explosion.ogg"},
      {AssetUtility::GetEntityAsset("MyBike"), "Assets/GameMain/Entities/MyBike.tmpl"},
      {AssetUtility::GetUIFormAsset("GameForm"), "Assets/GameMain/UI/UIForms/GameForm.tmpl"},
      {AssetUtility::GetUISoundAsset("ui_click"), "Assets/GameMain/UI/UISounds/ui_click.ogg"},
  };
  // EXPECT_EQ carries on after a mismatch, so one wrong path does not hide the others.
  for (const Case& c : cases) EXPECT_EQ(c.Actual, c.Expected);
}

}  // namespace
}  // namespace crash
