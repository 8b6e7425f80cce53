/*
 * Playing, stopping and volume control on top of the sound service, which each caller passes in.
 * The three play methods share one path: FindRow fetches the table row, the row or fixed values
 * fill a PlaySoundParams, and SerialIdOf turns the service's answer into an optional id. PlayMusic
 * and PlaySound also remember their ids in static state, which StopMusic and StopSounds use later.
 * The group methods go through FindGroup, and a ride volume lasts from SetRideVolume until
 * RestorePlayerVolume.
 */
#include "data/SoundExtension.h"

#include "data/DataServices.h"
#include "data/AssetUtility.h"
#include "data/Constant.h"
#include "data/DRMusic.h"
#include "data/DRSound.h"
#include "data/DRUISound.h"
#include "platform/framework/DataTableService.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundService.h"

namespace crash {
namespace {

constexpr std::string_view kMusicGroup = "Music";
constexpr std::string_view kSoundGroup = "Sound";
constexpr std::string_view kUISoundGroup = "UISound";
constexpr int kMusicPriority = 64;

template <class Row>
const Row* FindRow(std::int32_t id) {
  // The table pointer is tested apart from the row, so playing before the table exists ends like
  // an unknown id.
  const DataTable<Row>* table = DataServices::DataTable().GetDataTable<Row>();
  return table ? table->GetDataRow(id) : nullptr;
}

/// The service's serial id, or nothing when it refused the request (0).
std::optional<std::int32_t> SerialIdOf(int serialId) {
  // Turning 0 into nothing lets callers test the optional and keeps a refused request out of the
  // tracked ids.
  if (serialId == 0) return std::nullopt;
  return serialId;
}

SoundGroup* FindGroup(SoundService& soundService, std::string_view soundGroupName) {
  // An empty name gives null here without asking the service.
  return soundGroupName.empty() ? nullptr : soundService.GetSoundGroup(soundGroupName);
}

}  // namespace

std::optional<std::int32_t> SoundExtension::PlayMusic(SoundService& soundService, std::int32_t musicId,
                                                      const void* userData) {
  // Stopping comes before the lookup, so an id without a row still silences the current track. It
  // must also precede the assignment below, which overwrites the only id by which the old track
  // can be stopped.
  StopMusic(soundService);
  const DRMusic* row = FindRow<DRMusic>(musicId);
  if (!row) return std::nullopt;
  PlaySoundParams params;
  params.Priority = kMusicPriority;
  params.Loop = true;
  params.VolumeInSoundGroup = 1.0f;
  params.FadeInSeconds = FadeVolumeDuration;
  params.SpatialBlend = 0.0f;
  // A refused request leaves nothing tracked, so the next StopMusic returns at once.
  s_MusicSerialId = SerialIdOf(soundService.PlaySound(AssetUtility::GetMusicAsset(row->AssetName()), kMusicGroup,
                                                      Constant::AssetPriority::MusicAsset, params, nullptr, userData));
  return s_MusicSerialId;
}

void SoundExtension::StopMusic(SoundService& soundService) {
  if (!s_MusicSerialId) return;
  soundService.StopSound(*s_MusicSerialId, FadeVolumeDuration);
  // Forgetting the id keeps a second call from stopping the same track again while it fades.
  s_MusicSerialId.reset();
}

std::optional<std::int32_t> SoundExtension::PlaySound(SoundService& soundService, std::int32_t soundId,
                                                      const EntityLogic* bindingEntity, const void* userData) {
  const DRSound* row = FindRow<DRSound>(soundId);
  if (!row) return std::nullopt;
  PlaySoundParams params;
  params.Priority = row->Priority();
  params.Loop = row->Loop();
  params.VolumeInSoundGroup = row->Volume();
  params.SpatialBlend = row->SpatialBlend();
  // An entity that is null or not available gives no object to follow; the sound is still
  // requested, just unattached.
  const SceneObject* follow = bindingEntity && bindingEntity->Available() ? &bindingEntity->Object() : nullptr;
  const std::optional<std::int32_t> serialId =
      SerialIdOf(soundService.PlaySound(AssetUtility::GetSoundAsset(row->AssetName()), kSoundGroup,
                                        Constant::AssetPriority::SoundAsset, params, follow, userData));
  std::vector<std::int32_t>& started = s_SoundSerialIds[soundId];
  // Pruning at each start keeps the list from growing with every play. A loading sound does not
  // count as ended, otherwise StopSounds would miss it. With 11 ended and 12 loading, starting 13
  // turns {11, 12} into {12, 13}.
  std::erase_if(started, [&](std::int32_t id) { return !soundService.IsPlayingSound(id) && !soundService.IsLoadingSound(id); });
  if (serialId) started.push_back(*serialId);
  return serialId;
}

void SoundExtension::StopSounds(SoundService& soundService, std::int32_t soundId) {
  const auto found = s_SoundSerialIds.find(soundId);
  if (found == s_SoundSerialIds.end()) return;
  for (std::int32_t serialId : found->second) soundService.StopSound(serialId);
  // The entry goes only after the loop, which reads the list inside it.
  s_SoundSerialIds.erase(found);
}

std::optional<std::int32_t> SoundExtension::PlayUISound(SoundService& soundService, std::int32_t uiSoundId,
                                                        const void* userData) {
  const DRUISound* row = FindRow<DRUISound>(uiSoundId);
  if (!row) return std::nullopt;
  PlaySoundParams params;
  params.Priority = row->Priority();
  params.Loop = false;
  params.VolumeInSoundGroup = row->Volume();
  params.SpatialBlend = 0.0f;
  // The id is not recorded, so StopSounds cannot reach this sound; the caller has to keep the
  // returned id to stop it.
  return SerialIdOf(soundService.PlaySound(AssetUtility::GetUISoundAsset(row->AssetName()), kUISoundGroup,
                                           Constant::AssetPriority::UISoundAsset, params, nullptr, userData));
}

bool SoundExtension::IsMuted(SoundService& soundService, std::string_view soundGroupName) {
  const SoundGroup* group = FindGroup(soundService, soundGroupName);
  return group ? group->Mute() : true;
}

void SoundExtension::Mute(SoundService& soundService, std::string_view soundGroupName, bool mute, bool saveState) {
  SoundGroup* group = FindGroup(soundService, soundGroupName);
  if (!group) return;
  group->SetMute(mute);
  // Without saving, only the live group changes and the stored flag keeps its earlier value.
  if (!saveState) return;
  SettingStore& settings = DataServices::Setting();
  settings.SetBool(Constant::Setting::ForSoundGroup(Constant::Setting::SoundGroupMuted, soundGroupName), mute);
  settings.Save();
}

float SoundExtension::GetVolume(SoundService& soundService, std::string_view soundGroupName) {
  const SoundGroup* group = FindGroup(soundService, soundGroupName);
  return group ? group->Volume() : 0.0f;
}

void SoundExtension::SetVolume(SoundService& soundService, std::string_view soundGroupName, float volume) {
  SoundGroup* group = FindGroup(soundService, soundGroupName);
  if (!group) return;
  group->SetVolume(volume);
  SettingStore& settings = DataServices::Setting();
  // The volume is read back from the group, so the stored value is the one the group really holds,
  // even if it differs from the argument.
  settings.SetFloat(Constant::Setting::ForSoundGroup(Constant::Setting::SoundGroupVolume, soundGroupName),
                    group->Volume());
  settings.Save();
}

void SoundExtension::SetRideVolume(SoundService& soundService, std::string_view soundGroupName, float volume) {
  SoundGroup* group = FindGroup(soundService, soundGroupName);
  if (!group) return;
  // This must run before SetVolume, and try_emplace leaves an existing entry alone. With the
  // player at 0.8, ride volumes of 0.3 and then 0.5 still keep 0.8.
  s_PlayerVolumes.try_emplace(std::string(soundGroupName), group->Volume());
  group->SetVolume(volume);
}

void SoundExtension::RestorePlayerVolume(SoundService& soundService, std::string_view soundGroupName) {
  const auto kept = s_PlayerVolumes.find(std::string(soundGroupName));
  if (kept == s_PlayerVolumes.end()) return;
  if (SoundGroup* group = FindGroup(soundService, soundGroupName)) group->SetVolume(kept->second);
  // The entry is dropped even when the group is not found, so the next SetRideVolume records the
  // player's volume afresh.
  s_PlayerVolumes.erase(kept);
}

}  // namespace crash
