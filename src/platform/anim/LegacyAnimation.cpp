/*
 * Plays one clip at a time by sampling it over the rest pose and writing the result to the bones.
 * Awake and AddClip fill the clip list and rebind the bones; Play picks a clip, and Advance moves
 * it on each update. m_Playing points into a clip owned by m_Clips, so changes to that list must
 * renew it.
 */
#include "platform/anim/LegacyAnimation.h"

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/ClipEvents.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {

std::string LegacyAnimation::Owner() const { return "LegacyAnimation on \"" + Object().Path() + "\""; }

void LegacyAnimation::Awake() {
  if (ClipNames.empty()) return;
  AnimationAssets* assets = AnimationAssets::Find(GetWorld());
  if (!assets) {
    Log::Error(Owner() + ": clips cannot be loaded: the world has no AnimationAssets");
    return;
  }
  for (const std::string& name : ClipNames)
    if (auto clip = assets->Clip(name)) m_Clips.push_back(std::move(clip));
  Rebind();
}

void LegacyAnimation::OnEnable() {
  if (PlayAutomatically && !DefaultClip.empty()) Play();
}

void LegacyAnimation::Update() { Advance(GetWorld().GetTime().DeltaTime()); }

void LegacyAnimation::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  // The name is copied because the erase below may free the clip m_Playing points to. The playing
  // clip is then found again by name and carries on at the same m_Time, even if it was the one
  // replaced.
  const std::string playing = m_Playing ? m_Playing->Name : std::string{};
  std::erase_if(m_Clips, [&](const auto& c) { return c->Name == clip->Name; });
  m_Clips.push_back(std::move(clip));
  m_Playing = playing.empty() ? nullptr : GetClip(playing);
  Rebind();
}

void LegacyAnimation::Rebind() {
  std::vector<const AnimationClip*> clips;
  for (const auto& c : m_Clips) clips.push_back(c.get());
  m_Binding.Bind(Object(), clips, Owner());
}

const AnimationClip* LegacyAnimation::GetClip(std::string_view name) const {
  for (const auto& c : m_Clips)
    if (c->Name == name) return c.get();
  return nullptr;
}

bool LegacyAnimation::Play(std::string_view name) {
  const std::string_view wanted = name.empty() ? std::string_view(DefaultClip) : name;
  const AnimationClip* clip = GetClip(wanted);
  if (!clip) {
    Log::Warning(Owner() + ": Play: there is no clip \"" + std::string(wanted) + "\"");
    return false;
  }
  m_Playing = clip;
  m_Time = 0;
  // Poses the first frame at once instead of at the next Update. No time passes, so no events fire
  // yet.
  Advance(0);
  return true;
}

void LegacyAnimation::Stop() { m_Playing = nullptr; }

void LegacyAnimation::Advance(float deltaSeconds) {
  if (!m_Playing) return;
  const AnimationClip& clip = *m_Playing;
  const float before = m_Time;
  m_Time += deltaSeconds * Speed;
  // Starting from rest returns bones this clip does not animate, but another one does, to their
  // rest values.
  Pose pose = m_Binding.RestPose();
  m_Binding.Sample(clip, m_Time, pose);
  m_Binding.Apply(pose, GetWorld());
  // Cleared before the events go out, so a handler that calls Play on the last frame keeps its new
  // clip.
  if (!clip.Loop && m_Time >= clip.Length) m_Playing = nullptr;
  FireClipEvents(clip, before, m_Time, Object());
}

}  // namespace crash
