/*
 * Applies the stored settings once at startup: language, resource variant, quality, sound and key
 * map, all within OnEnter, so the first update can already move on to the splash. The steps share
 * state through the services, and their order matters: the variant is derived from the language
 * chosen just before it. GameEntry must be filled before this procedure is entered.
 */
#include "flow/ProcedureLaunch.h"

#include <array>
#include <string>

#include "data/Constant.h"
#include "data/QualityLevelType.h"
#include "data/SoundExtension.h"
#include "flow/AdvertisingService.h"
#include "flow/BuiltinDataComponent.h"
#include "flow/ControlBindings.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureSplash.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/QualitySettings.h"
#include "platform/framework/BaseService.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/ResourceService.h"
#include "platform/framework/SettingStore.h"

namespace crash {
namespace {

// VariantOf has a case for each of these; a language added here needs one there too, or it would
// load the zh-cn variant.
constexpr std::array kSupportedLanguages = {Language::ChineseSimplified, Language::ChineseTraditional,
                                            Language::English, Language::Korean};

bool IsSupported(Language language) {
  for (Language supported : kSupportedLanguages)
    if (supported == language) return true;
  return false;
}

// Ties a sound group to its two setting keys and to the volume used while the player has stored
// none.
struct SoundGroupSettings {
  std::string_view Group;
  std::string_view MutedKey;
  std::string_view VolumeKey;
  float DefaultVolume;
};

// Without stored settings no group is muted, and music plays at 0.3 against 1.0 for the two effect
// groups.
constexpr std::array kSoundGroups = {
    SoundGroupSettings{"Music", Constant::Setting::MusicMuted, Constant::Setting::MusicVolume, 0.3f},
    SoundGroupSettings{"Sound", Constant::Setting::SoundMuted, Constant::Setting::SoundVolume, 1.0f},
    SoundGroupSettings{"UISound", Constant::Setting::UISoundMuted, Constant::Setting::UISoundVolume, 1.0f},
};

}  // namespace

// Gives the resource variant for a language. InitCurrentVariant passes one that
// InitLanguageSettings has already narrowed to the supported four, so the default case is only a
// fallback.
std::string ProcedureLaunch::VariantOf(Language language) {
  switch (language) {
    case Language::ChineseSimplified: return "zh-cn";
    case Language::ChineseTraditional: return "zh-tw";
    case Language::English: return "en-us";
    case Language::Korean: return "ko-kr";
    default: return "zh-cn";
  }
}

void ProcedureLaunch::OnEnter(ProcedureMachine& machine) {
  ProcedureBase::OnEnter(machine);
  GameEntry::BuiltinData().InitBuildInfo();
  // Must run before InitCurrentVariant, which reads the current language back from the
  // localization service.
  InitLanguageSettings();
  InitCurrentVariant();
  InitQualitySettings();
  InitSoundSettings();
  // The player's keys and the gamepad's buttons, before any form or ride reads a key.
  World::Current().GetInput().SetKeyMap(ControlBindings::Load(GameEntry::Setting()).KeyMap());
  GameEntry::BuiltinData().InitDefaultDictionary();
}

void ProcedureLaunch::OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(machine, elapseSeconds, realElapseSeconds);
  ChangeState<ProcedureSplash>(machine);
}

void ProcedureLaunch::InitLanguageSettings() {
  LocalizationService& localization = GameEntry::Localization();
  // An editor run keeps the language the editor chose.
  if (GameEntry::Base().EditorResourceMode() && localization.EditorLanguage() != Language::Unspecified) return;

  SettingStore& settings = GameEntry::Setting();
  // The service's current language is the starting choice, and a stored one replaces it only if
  // its text parses. Stored Korean gives Korean; unreadable text leaves the starting choice in
  // place.
  Language language = localization.CurrentLanguage();
  if (settings.Has(Constant::Setting::Language)) {
    if (std::optional<Language> stored = ParseLanguage(settings.GetString(Constant::Setting::Language)))
      language = *stored;
  }
  // The fallback to English is saved at once, so the next start finds a supported language in the
  // settings. A supported choice is not written back.
  if (!IsSupported(language)) {
    language = Language::English;
    settings.SetString(Constant::Setting::Language, std::string(LanguageName(language)));
    settings.Save();
  }
  localization.SetCurrentLanguage(language);
  if (AdvertisingService* ad = GameEntry::Ad()) ad->Init();
  Log::Info("Init language settings complete, current language is '" + std::string(LanguageName(language)) + "'.");
}

void ProcedureLaunch::InitCurrentVariant() {
  // In editor resource mode no variant is selected.
  if (GameEntry::Base().EditorResourceMode()) return;
  GameEntry::Resource().SetCurrentVariant(VariantOf(GameEntry::Localization().CurrentLanguage()));
}

void ProcedureLaunch::InitQualitySettings() {
  // A player who has never chosen a quality level gets Fantastic.
  const int level = GameEntry::Setting().GetInt(Constant::Setting::QualityLevel, static_cast<int>(QualityLevelType::Fantastic));
  QualitySettings::SetLevel(level);
  // Logs the level read back from QualitySettings, which shows what is in effect and not merely
  // what was requested.
  Log::Info("Quality level " + std::to_string(QualitySettings::Level()));
}

// Walks the table above, so a further sound group needs just another row there.
void ProcedureLaunch::InitSoundSettings() {
  SettingStore& settings = GameEntry::Setting();
  SoundService& sound = GameEntry::Sound();
  for (const SoundGroupSettings& group : kSoundGroups) {
    SoundExtension::Mute(sound, group.Group, settings.GetBool(group.MutedKey, false), true);
    SoundExtension::SetVolume(sound, group.Group, settings.GetFloat(group.VolumeKey, group.DefaultVolume));
  }
}

}  // namespace crash
