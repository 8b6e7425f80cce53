/*
 * Simulates playback in memory: Play adds a voice to m_Voices, the control calls change its state,
 * and Update moves clip and fade time forward and then recomputes position and mix. A voice ends
 * by being erased from that list, so an id that no longer finds one counts as neither playing nor
 * paused. Because time passes only in Update, clip ends and timed fades show up there, while a
 * stop without a fade takes effect inside the call.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/VoicePriority.h"
#include "platform/engine/Log.h"

namespace crash {
namespace {
// Fades and clip ends accumulate frame times; this keeps a fade that has all but arrived from
// lasting one frame more than asked.
constexpr float kArrived = 1e-5f;

float TimeOrZero(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }
}  // namespace

SilentAudioBackend::SilentAudioBackend(int channelCount) : m_ChannelCount(channelCount) {
  assert(channelCount > 0);
}

// Unplayable results are cached too, so a file that appears later is not noticed by this object.
// The returned reference survives later insertions because std::map does not move its elements.
const AudioClipInfo& SilentAudioBackend::Clip(const std::string& path) {
  auto it = m_Clips.find(path);
  if (it != m_Clips.end()) return it->second;
  const AudioClipInfo& info = m_Clips.emplace(path, ReadAudioClipInfo(path)).first->second;
  if (!info.Playable()) Log::Warning(UnplayableClipMessage(path, info.Problem));
  return info;
}

void SilentAudioBackend::Record(AudioRequest request) {
  m_Requests.push_back(std::move(request));
  if (m_Requests.size() > kRecordedRequests) m_Requests.pop_front();
}

bool SilentAudioBackend::Load(const std::string& path) {
  Record({AudioRequest::Kind::Load, kNoVoice, path, {}, 0});
  return Clip(path).Playable();
}

// The clip is checked before FreeChannelFor, which may erase a voice: an unplayable file must not
// cost a playing sound its channel.
VoiceId SilentAudioBackend::Play(const std::string& path, const PlayParams& params) {
  const AudioClipInfo& clip = Clip(path);
  const PlayParams p = params.Sanitized();
  if (!clip.Playable() || !FreeChannelFor(p.Priority)) {
    Record({AudioRequest::Kind::Play, kNoVoice, path, params, 0});
    return kNoVoice;
  }

  Voice v;
  v.Id = m_NextId++;
  v.Path = path;
  v.Params = p;
  v.ClipSeconds = clip.LengthSeconds.value_or(kNominalClipSeconds);
  // A 2 s fade-in starts at level 0 with rate 0.5 per second. Without a fade the level is 1 and
  // the rate 0, which makes Advance skip the fade step.
  v.FadeLevel = p.FadeInSeconds > 0 ? 0 : 1;
  v.FadeRate = p.FadeInSeconds > 0 ? 1 / p.FadeInSeconds : 0;
  v.StartOrder = m_NextStartOrder++;
  v.Position = p.Position;
  Place(v);
  m_Voices.push_back(std::move(v));
  // The id is read from the list because v has been moved from.
  Record({AudioRequest::Kind::Play, m_Voices.back().Id, path, params, 0});
  return m_Voices.back().Id;
}

// The victim is erased at once, without a fade. The busy list is built in m_Voices order, so the
// returned index fits both.
bool SilentAudioBackend::FreeChannelFor(int priority) {
  if (static_cast<int>(m_Voices.size()) < m_ChannelCount) return true;
  std::vector<BusyVoice> busy;
  busy.reserve(m_Voices.size());
  for (const Voice& v : m_Voices) busy.push_back({v.Params.Priority, v.StartOrder, v.FadingOut});
  const int victim = FindVoiceToReplace(busy, priority);
  if (victim < 0) return false;
  m_Voices.erase(m_Voices.begin() + victim);
  return true;
}

// Only marks a voice that is to be cut; the callers erase it afterwards, since erasing here would
// disturb StopAll's loop over m_Voices.
void SilentAudioBackend::BeginStop(Voice& voice, float fadeOutSeconds) {
  // A voice already fading out keeps its fade, as the device mixer does; 0 still cuts it.
  if (voice.FadingOut && fadeOutSeconds > 0) return;
  // A paused voice is cut because Advance skips it, so its fade would never finish.
  if (fadeOutSeconds <= 0 || voice.Paused || voice.FadeLevel <= kArrived) {
    voice.FadeLevel = 0;
    voice.FadingOut = true;
    voice.FadeRate = 0;
    return;
  }
  voice.FadingOut = true;
  // The rate starts from the current level, so the fade lasts the requested time even when it
  // interrupts a fade-in: level 0.5 over 2 s gives -0.25 per second.
  voice.FadeRate = -voice.FadeLevel / fadeOutSeconds;
}

void SilentAudioBackend::Stop(VoiceId voice, float fadeOutSeconds) {
  Record({AudioRequest::Kind::Stop, voice, {}, {}, fadeOutSeconds});
  if (Voice* v = Find(voice)) BeginStop(*v, TimeOrZero(fadeOutSeconds));
  // Removes the voices BeginStop cut to level 0; one with a running fade is still above 0 and
  // stays until Advance ends it.
  std::erase_if(m_Voices, [](const Voice& v) { return v.FadingOut && v.FadeLevel <= 0; });
}

void SilentAudioBackend::StopAll(float fadeOutSeconds) {
  Record({AudioRequest::Kind::StopAll, kNoVoice, {}, {}, fadeOutSeconds});
  for (Voice& v : m_Voices) BeginStop(v, TimeOrZero(fadeOutSeconds));
  std::erase_if(m_Voices, [](const Voice& v) { return v.FadingOut && v.FadeLevel <= 0; });
}

void SilentAudioBackend::Pause(VoiceId voice) {
  Record({AudioRequest::Kind::Pause, voice, {}, {}, 0});
  if (Voice* v = Find(voice)) v->Paused = true;
}

void SilentAudioBackend::Resume(VoiceId voice) {
  Record({AudioRequest::Kind::Resume, voice, {}, {}, 0});
  if (Voice* v = Find(voice)) v->Paused = false;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  Record({AudioRequest::Kind::SetVolume, voice, {}, {}, volume});
  Voice* v = Find(voice);
  // A non-finite volume is recorded as asked but leaves the voice's volume unchanged.
  if (v && std::isfinite(volume)) v->Params.Volume = Clamp01(volume);
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v && !v->Paused && !m_OutputPaused;
}

bool SilentAudioBackend::IsPaused(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v && (v->Paused || m_OutputPaused);
}

// A paused output turns the frame time into 0, yet voices still follow their objects and the
// listener. Ended voices are dropped first, so only survivors are placed.
void SilentAudioBackend::Update(float realDeltaSeconds) {
  const float dt = m_OutputPaused ? 0 : TimeOrZero(realDeltaSeconds);
  std::erase_if(m_Voices, [&](Voice& v) { return !Advance(v, dt); });
  for (Voice& v : m_Voices) Place(v);
}

// Pausing freezes both the clip time and the fade. A non-looping clip can also run out in the
// middle of a fade-out, whichever comes first.
bool SilentAudioBackend::Advance(Voice& v, float seconds) {
  if (v.Paused) return true;
  v.PlayedSeconds += seconds;
  if (v.FadeRate != 0) {
    // Clamping absorbs a long frame: level 0.1 at -0.5 per second over 0.5 s would reach -0.15,
    // becomes 0 and ends the voice.
    v.FadeLevel = Clamp01(v.FadeLevel + v.FadeRate * seconds);
    if (v.FadingOut && v.FadeLevel <= kArrived) return false;
    if (!v.FadingOut && v.FadeLevel >= 1 - kArrived) {
      v.FadeLevel = 1;
      v.FadeRate = 0;
    }
  }
  return v.Params.Loop || v.PlayedSeconds < v.ClipSeconds - kArrived;
}

void SilentAudioBackend::Place(Voice& v) {
  // The last position is the fallback, so a voice whose object is gone stays where it was last
  // heard.
  v.Position = FollowedPosition(v.Params.FollowObject, v.Position);
  v.Mix = ComputeSpatialMix(m_Listener, v.Position, v.Params.SpatialBlend, v.Params.MaxDistance);
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) {
  // The cast is legal because this member is non-const, so the voices it searches are too. The
  // pointer holds only until m_Voices is changed by an insertion or erasure.
  return const_cast<Voice*>(FindVoice(voice));
}

const SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(VoiceId voice) const {
  for (const Voice& v : m_Voices)
    if (v.Id == voice) return &v;
  return nullptr;
}

}  // namespace crash
