/*
 * Runs sounds through two stages tied together by a serial id: PlaySound queues a request, and
 * Update later turns it into an agent of its group that holds a back-end voice. Stopping by id
 * searches the queue first and the agents second; pausing and resuming act on agents only. An
 * agent stays in its group, and counts against the group's limit, until Update finds its voice
 * neither playing nor paused, another request takes it over, or Shutdown clears it.
 */
#include "platform/framework/SoundService.h"

#include <algorithm>
#include <climits>

#include "platform/audio/VoicePriority.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/AssetPath.h"

namespace crash {

SoundService::SoundService(AudioBackend& backend, std::filesystem::path assetsRoot)
    : m_Backend(backend), m_AssetsRoot(std::move(assetsRoot)) {}

// ---- groups ----

bool SoundService::AddSoundGroup(std::string name, int agentCount, bool mute, float volume) {
  std::string problem;
  if (name.empty()) {
    problem = "the name is empty";
  } else if (HasSoundGroup(name)) {
    problem = "exists already";
  } else if (agentCount < 1) {
    problem = "needs at least one agent";
  }
  if (!problem.empty()) {
    Log::Error("sound group \"" + name + "\": " + problem);
    return false;
  }
  // The constructor is private and open to this class as a friend, which std::make_unique is not.
  // Holding groups by pointer keeps their addresses fixed while m_Groups grows, as queued requests
  // keep SoundGroup pointers.
  m_Groups.push_back(std::unique_ptr<SoundGroup>(new SoundGroup(std::move(name), agentCount, m_Backend)));
  m_Groups.back()->SetMute(mute);
  m_Groups.back()->SetVolume(volume);
  return true;
}

SoundGroup* SoundService::GetSoundGroup(std::string_view name) const {
  for (const auto& group : m_Groups)
    if (group->Name() == name) return group.get();
  return nullptr;
}

std::vector<SoundGroup*> SoundService::GetAllSoundGroups() const {
  std::vector<SoundGroup*> groups;
  for (const auto& group : m_Groups) groups.push_back(group.get());
  return groups;
}

// ---- playing ----

int SoundService::PlaySound(std::string_view assetName, std::string_view groupName, int loadPriority,
                            const PlaySoundParams& params, const SceneObject* followObject, const void* userData) {
  SoundGroup* group = GetSoundGroup(groupName);
  if (!group) {
    Log::Error("cannot play sound \"" + std::string(assetName) + "\": sound group \"" + std::string(groupName) +
               "\" does not exist");
    return 0;
  }
  Request request;
  request.SerialId = ++m_LastSerialId;
  request.AssetName = std::string(assetName);
  request.Group = group;
  request.LoadPriority = loadPriority;
  request.Params = params;
  // Only the id is kept, so the request holds no pointer to an object that may be gone before
  // Update; 0 stands for none.
  request.FollowObject = followObject ? followObject->Id() : 0;
  request.UserData = userData;
  m_Loading.push_back(std::move(request));
  return m_LastSerialId;
}

void SoundService::Start(const Request& request) {
  SoundGroup& group = *request.Group;
  const std::string file = ResolveAssetFile(m_AssetsRoot, request.AssetName).string();
  // The back end names the file and its problem itself, once per file.
  if (!m_Backend.Load(file)) return;
  // Paused and fading sounds count too. The clip is loaded by now, so one that cannot be loaded
  // never costs another sound its agent.
  if (group.PlayingCount() >= group.AgentCount()) {
    const int replaced = AgentToReplace(group, request.Params.Priority);
    if (replaced < 0) {
      Log::Info("sound \"" + request.AssetName + "\" not played: every agent of group \"" + group.Name() +
                "\" holds a sound at least as important");
      return;
    }
    m_Backend.Stop(group.m_Agents[replaced].Voice);
    group.m_Agents.erase(group.m_Agents.begin() + replaced);
  }
  PlayParams play;
  play.Priority = request.Params.Priority;
  play.Loop = request.Params.Loop;
  play.Volume = group.EffectiveVolume(request.Params.VolumeInSoundGroup);
  play.FadeInSeconds = request.Params.FadeInSeconds;
  play.SpatialBlend = request.Params.SpatialBlend;
  play.MaxDistance = request.Params.MaxDistance;
  play.FollowObject = request.FollowObject;
  const VoiceId voice = m_Backend.Play(file, play);
  if (voice == kNoVoice) {
    Log::Info("sound \"" + request.AssetName + "\" not played: no channel is free for its priority");
    return;
  }
  // The sound's own volume is stored without the group's factor, so ApplyVolumes can recompute the
  // product when the group changes.
  group.m_Agents.push_back({request.SerialId, voice, request.Params.Priority, request.Params.VolumeInSoundGroup,
                            m_NextStartOrder++, false});
}

int SoundService::AgentToReplace(const SoundGroup& group, int priority) const {
  std::vector<BusyVoice> busy;
  for (const SoundGroup::Agent& agent : group.m_Agents) busy.push_back({agent.Priority, agent.StartOrder, agent.Stopping});
  // FindVoiceToReplace takes only lower priorities; one more lets equal priorities give way too.
  const bool takeEqual = !group.AvoidBeingReplacedBySamePriority() && priority < INT_MAX;
  // For priority 5 this passes 6 when equals may give way, so a sound of 5 qualifies, and 5
  // otherwise, so only 4 or less does. INT_MAX goes unchanged because adding one would overflow.
  return FindVoiceToReplace(busy, takeEqual ? priority + 1 : priority);
}

// ---- stopping ----

bool SoundService::StopSound(int serialId, float fadeOutSeconds) {
  const auto loading = std::find_if(m_Loading.begin(), m_Loading.end(), [&](const Request& r) { return r.SerialId == serialId; });
  if (loading != m_Loading.end()) {
    m_Loading.erase(loading);
    return true;
  }
  SoundGroup::Agent* agent = FindAgent(serialId);
  if (!agent) return false;
  m_Backend.Stop(agent->Voice, fadeOutSeconds);
  // The agent is kept while the voice fades; ReleaseEnded drops it once the back end reports the
  // voice ended.
  agent->Stopping = true;
  return true;
}

void SoundService::StopAllLoadingSounds() { m_Loading.clear(); }

void SoundService::StopAllLoadedSounds(float fadeOutSeconds) {
  for (const auto& group : m_Groups)
    for (SoundGroup::Agent& agent : group->m_Agents) {
      m_Backend.Stop(agent.Voice, fadeOutSeconds);
      agent.Stopping = true;
    }
}

bool SoundService::PauseSound(int serialId) {
  SoundGroup::Agent* agent = FindAgent(serialId);
  if (agent) m_Backend.Pause(agent->Voice);
  return agent != nullptr;
}

bool SoundService::ResumeSound(int serialId) {
  SoundGroup::Agent* agent = FindAgent(serialId);
  if (agent) m_Backend.Resume(agent->Voice);
  return agent != nullptr;
}

// ---- lookups ----

bool SoundService::IsLoadingSound(int serialId) const {
  return std::any_of(m_Loading.begin(), m_Loading.end(), [&](const Request& r) { return r.SerialId == serialId; });
}

bool SoundService::IsPlayingSound(int serialId) const { return FindAgent(serialId) != nullptr; }

std::vector<int> SoundService::GetAllLoadingSoundSerialIds() const {
  std::vector<int> ids;
  for (const Request& request : m_Loading) ids.push_back(request.SerialId);
  return ids;
}

VoiceId SoundService::VoiceOf(int serialId) const {
  const SoundGroup::Agent* agent = FindAgent(serialId);
  return agent ? agent->Voice : kNoVoice;
}

// The pointer holds only until the group's m_Agents next grows or shrinks, so callers use it at
// once and do not keep it.
SoundGroup::Agent* SoundService::FindAgent(int serialId) const {
  for (const auto& group : m_Groups)
    for (SoundGroup::Agent& agent : group->m_Agents)
      if (agent.SerialId == serialId) return &agent;
  return nullptr;
}

// ---- frame ----

void SoundService::Update(float realElapseSeconds) {
  m_Backend.Update(realElapseSeconds);
  // Runs after the back end has advanced and before new sounds start, so agents freed in this call
  // are available to the requests below.
  ReleaseEnded();
  std::vector<Request> requests = std::move(m_Loading);
  m_Loading.clear();
  // Stable, so equal priorities start in the order asked: ids 1, 2, 3 with priorities 0, 5, 0
  // start as 2, 1, 3.
  std::stable_sort(requests.begin(), requests.end(),
                   [](const Request& a, const Request& b) { return a.LoadPriority > b.LoadPriority; });
  for (const Request& request : requests) Start(request);
}

void SoundService::ReleaseEnded() {
  for (const auto& group : m_Groups)
    std::erase_if(group->m_Agents, [&](const SoundGroup::Agent& agent) {
      // A paused voice still holds its agent; without the second test a pause could lose the sound
      // before ResumeSound.
      return !m_Backend.IsPlaying(agent.Voice) && !m_Backend.IsPaused(agent.Voice);
    });
}

// The groups stay registered, with their mute flags and volumes, and hold no sounds.
void SoundService::Shutdown() {
  m_Loading.clear();
  for (const auto& group : m_Groups) {
    for (const SoundGroup::Agent& agent : group->m_Agents) m_Backend.Stop(agent.Voice);
    group->m_Agents.clear();
  }
}

}  // namespace crash
