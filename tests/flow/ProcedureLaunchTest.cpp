// What the first procedure makes of the stored settings and the built-in texts.

#include "flow/ProcedureLaunch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "data/GameServicesFixture.h"
#include "flow/AdvertisingService.h"
#include "flow/ProcedureSplash.h"
#include "platform/engine/Log.h"
#include "platform/engine/QualitySettings.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/ResourceService.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundService.h"

namespace crash {
namespace {

// A file that cannot be opened gives an empty string and no exception, so a search for a setting
// in it fails as an ordinary expectation.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

/// Records when the launch initialised it, and in which language.
class RecordingAds final : public AdvertisingService {
 public:
  explicit RecordingAds(const LocalizationService& localization) : m_Localization(localization) {}
  // The language is read at the moment of the call. The list therefore shows how often Init ran
  // and whether the language had already been settled by then.
  void Init() override { InitLanguages.push_back(m_Localization.CurrentLanguage()); }
  // The launch asks for nothing else.
  void RequestInterstitial() override {}
  void RequestRewardedVideo(const std::string&) override {}
  void OpenCustomerService() override {}
  void OpenPrivacyPolicy() override {}
  void RequestQuit() override {}
  std::vector<Language> InitLanguages;

 private:
  const LocalizationService& m_Localization;
};

/// The services with the launch procedure entered once the test has arranged the store.
class Launch {
 public:
  // Ads binds to the localization service of the framework inside Services, so Services must stay
  // declared before Ads.
  explicit Launch(Language device) : Services(CRASHLINE_ASSETS_DIR, device), Ads(Services.Framework->Localization()) {
    // Fills the registry directly, with no root object or entry component. This has to happen
    // before Enter, because the launch reaches the built-in data and the advertising service
    // through the registry.
    GameEntry::InitCustomComponents(*Services.BuiltinData, &Ads);
  }

  // Kept apart from the constructor so that a test can write settings or load texts first. Start
  // enters the launch procedure at once, so its effects can be checked on return, without an
  // update.
  void Enter() {
    std::vector<std::unique_ptr<Procedure>> procedures;
    procedures.push_back(std::make_unique<ProcedureLaunch>());
    procedures.push_back(std::make_unique<ProcedureSplash>());
    Services.Framework->Procedure().Initialize(std::move(procedures));
    Services.Framework->Procedure().Start<ProcedureLaunch>();
  }

  SettingStore& Settings() { return Services.Framework->Setting(); }
  LocalizationService& Localization() { return Services.Framework->Localization(); }
  SoundService& Sound() { return Services.Framework->Sound(); }

  GameServices Services;
  RecordingAds Ads;
};

TEST(ProcedureLaunchTest, TheLanguageComesFromTheStoreOrTheDeviceAndFallsBackToEnglish) {
  // A usable stored language beats the device's: Korean is taken on an English device. "Klingon"
  // names no language, so the device decides and the stored text stays as it was. Japanese is a
  // known language the game does not support, so it ends as English whether it came from the
  // device or from the store, and English is then written to the store.
  const struct {
    Language Device;
    std::optional<std::string> Stored;
    Language Expected;
    std::string Variant;
    std::string StoredAfter;  // empty: nothing stored
  } cases[] = {
      {Language::Japanese, std::nullopt, Language::English, "en-us", "English"},
      {Language::English, "Korean", Language::Korean, "ko-kr", "Korean"},
      {Language::ChineseSimplified, "Klingon", Language::ChineseSimplified, "zh-cn", "Klingon"},
      {Language::English, "Japanese", Language::English, "en-us", "English"},
      {Language::ChineseTraditional, std::nullopt, Language::ChineseTraditional, "zh-tw", ""},
      {Language::Korean, "ChineseSimplified", Language::ChineseSimplified, "zh-cn", "ChineseSimplified"},
  };
  for (const auto& c : cases) {
    // Each row gets its own services. A store carried over from the first row would hold
    // "English", where the fifth expects nothing.
    Launch launch(c.Device);
    // With no stored value the key is left absent altogether.
    if (c.Stored) launch.Settings().SetString("Setting.Language", *c.Stored);
    launch.Enter();
    const std::string label = std::string(LanguageName(c.Device)) + " / " + c.Stored.value_or("none");
    EXPECT_EQ(launch.Localization().CurrentLanguage(), c.Expected) << label;
    EXPECT_EQ(launch.Services.Framework->Resource().CurrentVariant(), c.Variant) << label;
    // The fifth row shows that a supported device language is used without being stored; among
    // these rows it is the fallback to English that writes.
    EXPECT_EQ(launch.Settings().GetString("Setting.Language"), c.StoredAfter) << label;
    // The expected list has one element, so this checks the number of Init calls together with the
    // language.
    EXPECT_EQ(launch.Ads.InitLanguages, std::vector<Language>{c.Expected}) << label;
  }
}

TEST(ProcedureLaunchTest, TheEnglishFallbackIsSavedAtOnce) {
  Launch launch(Language::Japanese);
  launch.Enter();
  // The file is searched and not the store in memory, because a value that was set but not saved
  // would look right in the store.
  EXPECT_NE(ReadFile(launch.Services.SettingsFile()).find("\"Setting.Language\": \"English\""), std::string::npos);
}

TEST(ProcedureLaunchTest, AStoredKoreanGivesKoreanTextFromTheDefaultDictionary) {
  Launch launch(Language::English);
  launch.Settings().SetString("Setting.Language", "Korean");
  // The texts must be loaded before Enter: the launch parses the dictionary while it is being
  // entered, after it has settled the language, which is how the Korean entries are picked.
  launch.Services.BuiltinData->LoadBuiltinTexts(CRASHLINE_ASSETS_DIR);
  launch.Enter();
  EXPECT_EQ(launch.Localization().GetString("Game.Name"), "크래시라인");
  EXPECT_EQ(launch.Localization().GetString("Dialog.ConfirmButton"), "확인");
}

TEST(ProcedureLaunchTest, AnEditorLanguageIsLeftAloneAndNoVariantIsSet) {
  // The device's German differs from the editor's French, and neither is English, so taking the
  // device language or the fallback would show up.
  Launch launch(Language::German);
  launch.Services.Framework->Base().SetEditorResourceMode(true);
  launch.Localization().SetEditorLanguage(Language::French);
  launch.Localization().SetCurrentLanguage(Language::French);
  launch.Enter();
  EXPECT_EQ(launch.Localization().CurrentLanguage(), Language::French);
  EXPECT_EQ(launch.Services.Framework->Resource().CurrentVariant(), "");
  EXPECT_FALSE(launch.Settings().Has("Setting.Language"));
  EXPECT_TRUE(launch.Ads.InitLanguages.empty()) << "the advertising service waits for a real language";
}

TEST(ProcedureLaunchTest, TheSoundGroupsTakeTheStoredSettingsWithMusicAtThreeTenthsByDefault) {
  {
    // The inner scope ends this launch before the next one is built, so the two do not share the
    // static registry.
    Launch launch(Language::English);
    launch.Enter();
    const SoundGroup& music = *launch.Sound().GetSoundGroup("Music");
    EXPECT_FLOAT_EQ(music.Volume(), 0.3f);
    EXPECT_FALSE(music.Mute());
    EXPECT_FLOAT_EQ(launch.Sound().GetSoundGroup("Sound")->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(launch.Sound().GetSoundGroup("UISound")->Volume(), 1.0f);
    // Nothing was stored beforehand, yet the file holds the values: the defaults are written back
    // and saved, not just applied.
    const std::string saved = ReadFile(launch.Services.SettingsFile());
    EXPECT_NE(saved.find("\"Setting.MusicVolume\": 0.3"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"Setting.UISoundMuted\": false"), std::string::npos) << saved;
  }
  Launch launch(Language::English);
  // Stored values win over the defaults: the music is muted, and the sound group takes 0.25
  // instead of 1.
  launch.Settings().SetBool("Setting.MusicMuted", true);
  launch.Settings().SetFloat("Setting.SoundVolume", 0.25f);
  launch.Enter();
  EXPECT_TRUE(launch.Sound().GetSoundGroup("Music")->Mute());
  EXPECT_FLOAT_EQ(launch.Sound().GetSoundGroup("Sound")->Volume(), 0.25f);
}

TEST(ProcedureLaunchTest, TheStoredQualityLevelIsAppliedWithFantasticByDefault) {
  // Pairs of stored and applied level. With none stored the result is 5, 2 is kept, and values
  // outside the range are brought to its nearest end: 9 becomes 5 and -3 becomes 0.
  const std::pair<std::optional<int>, int> cases[] = {{std::nullopt, 5}, {2, 2}, {9, 5}, {-3, 0}};
  for (const auto& [stored, applied] : cases) {
    // None of the expected results is 3, so a launch that left the level alone would fail in every
    // row.
    QualitySettings::SetLevel(3);
    Launch launch(Language::English);
    if (stored) launch.Settings().SetInt("Setting.QualityLevel", *stored);
    launch.Enter();
    EXPECT_EQ(QualitySettings::Level(), applied) << (stored ? std::to_string(*stored) : "none stored");
  }
  // The level is static and would otherwise stay at the last row's 0 for the tests that follow.
  QualitySettings::SetLevel(QualitySettings::kHighest);
}

TEST(ProcedureLaunchTest, TheFirstUpdateMovesOnToTheSplash) {
  Launch launch(Language::English);
  launch.Enter();
  // No time passes in this update, so the launch may not wait for any before it moves on.
  launch.Services.Framework->Procedure().Update(0.0f, 0.0f);
  EXPECT_TRUE(launch.Services.Framework->Procedure().IsCurrent<ProcedureSplash>());
}

TEST(BuiltinDataTest, TheShippedBuildInfoAndDictionaryParse) {
  for (Language language : {Language::English, Language::ChineseSimplified, Language::ChineseTraditional, Language::Korean}) {
    LogCapture log;
    GameServices services(CRASHLINE_ASSETS_DIR, language);
    // Set before the dictionary is parsed, because parsing takes the entries of the current
    // language.
    services.Framework->Localization().SetCurrentLanguage(language);
    services.BuiltinData->LoadBuiltinTexts(CRASHLINE_ASSETS_DIR);
    services.BuiltinData->InitBuildInfo();
    services.BuiltinData->InitDefaultDictionary();
    ASSERT_NE(services.BuiltinData->BuildInfo(), nullptr);
    EXPECT_EQ(services.BuiltinData->BuildInfo()->GameVersion, "1.0.0");
    EXPECT_EQ(services.BuiltinData->BuildInfo()->InternalGameVersion, 1);
    EXPECT_TRUE(services.Framework->Localization().HasRawString("Game.Name")) << LanguageName(language);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << LanguageName(language);
  }
}

TEST(BuiltinDataTest, DamagedTextsAreReportedWithTheirFileAndMissingOnesAreSkippedQuietly) {
  // Each damaged row spoils one text. In the fourth the closing brace is missing, so the text
  // fails as a whole before the type of its member matters. 4294967297 is 2^32 + 1 and would turn
  // into 1 if cut to 32 bits, so it has to be refused and not truncated. The dictionary breaks off
  // inside open elements and is reported with a line.
  const struct {
    const char* BuildInfo;
    const char* Dictionary;
    const char* Warning;  // null: none
  } cases[] = {
      {"", "", nullptr},
      {"[1, 2]", "", "Configs/BuildInfo.txt: not a JSON object"},
      {"{\"GameVersion\": 3}", "", "member \"GameVersion\" should be a string"},
      {"{\"InternalGameVersion\": \"7\"", "", "BuildInfo.txt: not a JSON object"},
      {"{\"InternalGameVersion\": 4294967297}", "", "member \"InternalGameVersion\" should be an integer"},
      {"", "<Dictionaries>\n<Dictionary Language=\"English\">\n<String Key=\"A\"/>", "DefaultDictionary.xml: line"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    GameServices services;
    // The texts are handed over under the real asset names, because the warnings are expected to
    // name the file.
    services.BuiltinData->SetBuildInfoTextAsset({BuiltinDataComponent::BuildInfoAssetName, c.BuildInfo});
    services.BuiltinData->SetDefaultDictionaryTextAsset({BuiltinDataComponent::DefaultDictionaryAssetName, c.Dictionary});
    services.BuiltinData->InitBuildInfo();
    services.BuiltinData->InitDefaultDictionary();
    // One bad member is enough to leave no build info at all, so callers must handle null but do
    // not meet a half-filled object.
    EXPECT_EQ(services.BuiltinData->BuildInfo(), nullptr) << c.BuildInfo;
    if (c.Warning) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.Warning)) << c.BuildInfo << c.Dictionary;
    } else {
      // Checks the entire log and not just warnings: a missing text must not leave a message at
      // any level.
      EXPECT_TRUE(log.Entries().empty());
    }
  }
}

}  // namespace
}  // namespace crash
