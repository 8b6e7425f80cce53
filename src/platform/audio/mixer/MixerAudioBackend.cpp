/*
 * Maps voice ids onto mixer channels: slot c of m_Channels describes what was started on channel
 * c, and an empty slot is free. The mixer finishes sounds by itself, so slots are brought up to
 * date by asking Mix_Playing, in ForgetFinished and ChannelOf, rather than by a callback. Play
 * claims a slot, applies the mix and then starts the sound; Update repeats the mix for voices that
 * are still live.
 */
#include "platform/audio/mixer/MixerAudioBackend.h"

#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/VoicePriority.h"
#include "platform/engine/Log.h"

namespace crash {
namespace {
int Milliseconds(float seconds) { return static_cast<int>(std::lround(seconds * 1000)); }
// Clamping first keeps the result within 0..255, so the later casts to Uint8 lose nothing.
int ToByte(float level) { return static_cast<int>(std::lround(Clamp01(level) * 255)); }
float TimeOrZero(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }
}  // namespace

// Members are initialised in declaration order, so m_Device is ready when its channel count sizes
// m_Channels.
MixerAudioBackend::MixerAudioBackend(int channelCount)
    : m_Device(channelCount), m_Channels(static_cast<std::size_t>(m_Device.MixChannels())) {}

MixerAudioBackend::~MixerAudioBackend() {
  // Channel -1 means all of them. This body runs before the members are destroyed, so playback
  // stops before the chunks and the device go.
  if (IsOpen()) Mix_HaltChannel(-1);
}

bool MixerAudioBackend::Load(const std::string& path) { return IsOpen() && m_Chunks.Get(path); }

VoiceId MixerAudioBackend::Play(const std::string& path, const PlayParams& params) {
  if (!IsOpen()) return kNoVoice;
  // The chunk is fetched before a channel is claimed, so a file that fails to load does not halt
  // another voice.
  Mix_Chunk* chunk = m_Chunks.Get(path);
  if (!chunk) return kNoVoice;
  const PlayParams p = params.Sanitized();
  const int channel = ClaimChannel(p.Priority);
  if (channel < 0) return kNoVoice;

  // A fresh Voice holds -1 for its effect values, which no computed byte equals, so ApplyMix sets
  // both effects on the newly cleared channel.
  Voice& v = m_Channels[channel].emplace();
  v.Id = m_NextId++;
  v.Params = p;
  v.StartOrder = m_NextStartOrder++;
  v.Position = p.Position;
  // Effects stay on a channel across plays; start clean, and place the voice before it sounds.
  Mix_UnregisterAllEffects(channel);
  Mix_Volume(channel, MIX_MAX_VOLUME);
  ApplyMix(channel);
  const int loops = p.Loop ? -1 : 0;
  const int started = p.FadeInSeconds > 0 ? Mix_FadeInChannel(channel, chunk, loops, Milliseconds(p.FadeInSeconds))
                                          : Mix_PlayChannel(channel, chunk, loops);
  if (started < 0) {
    Log::Warning("Sound \"" + path + "\" could not start: " + Mix_GetError());
    // The slot had to be filled for ApplyMix; emptying it makes the channel free again.
    m_Channels[channel].reset();
    return kNoVoice;
  }
  // A voice started while the output is paused is held at once and resumes with the others.
  if (m_OutputPaused) {
    Mix_Pause(channel);
    m_HeldVoices.push_back(v.Id);
  }
  return v.Id;
}

// Finished voices are cleared first so that their channels count as free. The busy list is used
// only when no slot was empty, so its indices are channel numbers.
int MixerAudioBackend::ClaimChannel(int priority) {
  ForgetFinished();
  std::vector<BusyVoice> busy;
  busy.reserve(m_Channels.size());
  for (std::size_t c = 0; c < m_Channels.size(); ++c) {
    if (!m_Channels[c]) return static_cast<int>(c);
    busy.push_back({m_Channels[c]->Params.Priority, m_Channels[c]->StartOrder, m_Channels[c]->FadingOut});
  }
  const int victim = FindVoiceToReplace(busy, priority);
  if (victim >= 0) {
    Mix_HaltChannel(victim);
    m_Channels[victim].reset();
  }
  return victim;
}

// Mix_Playing also reports paused channels as playing, so paused voices keep their slots.
void MixerAudioBackend::ForgetFinished() {
  for (std::size_t c = 0; c < m_Channels.size(); ++c)
    if (m_Channels[c] && !Mix_Playing(static_cast<int>(c))) m_Channels[c].reset();
}

// Asks the mixer as well as the slot, because a sound may have finished since the last cleanup.
int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  for (std::size_t c = 0; c < m_Channels.size(); ++c)
    if (m_Channels[c] && m_Channels[c]->Id == voice && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
  return -1;
}

void MixerAudioBackend::BeginStop(int channel, float fadeOutSeconds) {
  Voice& v = *m_Channels[channel];
  // A voice already fading out keeps its fade (the mixer would ignore a second one); 0 still cuts.
  if (v.FadingOut && fadeOutSeconds > 0) return;
  // The mixer will not fade out a paused or silent (just fading in from 0) channel: cut those.
  if (fadeOutSeconds <= 0 || Mix_Paused(channel) || Mix_Volume(channel, -1) == 0) {
    Mix_HaltChannel(channel);
    m_Channels[channel].reset();
    return;
  }
  // The slot stays filled while the fade runs and is emptied by a later ForgetFinished; until then
  // FadingOut offers this channel first to a new voice.
  Mix_FadeOutChannel(channel, Milliseconds(fadeOutSeconds));
  v.FadingOut = true;
}

void MixerAudioBackend::Stop(VoiceId voice, float fadeOutSeconds) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) BeginStop(channel, TimeOrZero(fadeOutSeconds));
}

void MixerAudioBackend::StopAll(float fadeOutSeconds) {
  ForgetFinished();
  for (std::size_t c = 0; c < m_Channels.size(); ++c)
    if (m_Channels[c]) BeginStop(static_cast<int>(c), TimeOrZero(fadeOutSeconds));
}

void MixerAudioBackend::Pause(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::Resume(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

// Only voices not yet paused are held, so those paused beforehand stay paused when the output
// resumes.
void MixerAudioBackend::SetOutputPaused(bool paused) {
  if (paused == m_OutputPaused) return;
  m_OutputPaused = paused;
  if (!paused) {
    // Ids are held rather than channels: if a held voice has been replaced meanwhile, its id finds
    // no channel and the newcomer is left alone.
    for (VoiceId voice : m_HeldVoices) Resume(voice);
    m_HeldVoices.clear();
    return;
  }
  for (const std::optional<Voice>& v : m_Channels) {
    if (!v || IsPaused(v->Id)) continue;
    Pause(v->Id);
    m_HeldVoices.push_back(v->Id);
  }
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel < 0 || !std::isfinite(volume)) return;
  // The volume is stored because every later ApplyMix computes the attenuation from it again.
  m_Channels[channel]->Params.Volume = Clamp01(volume);
  ApplyMix(channel);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && !Mix_Paused(channel);
}

bool MixerAudioBackend::IsPaused(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Paused(channel);
}

void MixerAudioBackend::Update(float /*realDeltaSeconds*/) {
  // Cleanup comes first so that finished channels are not mixed again.
  ForgetFinished();
  for (std::size_t c = 0; c < m_Channels.size(); ++c)
    if (m_Channels[c]) ApplyMix(static_cast<int>(c));
}

// The slot must be filled. Volume 0.8 with distance gain 0.5 gives 0.4, which is byte 102 and so
// attenuation 153.
void MixerAudioBackend::ApplyMix(int channel) {
  Voice& v = *m_Channels[channel];
  v.Position = FollowedPosition(v.Params.FollowObject, v.Position);
  const SpatialMix mix = ComputeSpatialMix(m_Listener, v.Position, v.Params.SpatialBlend, v.Params.MaxDistance);
  // The positional effect's "distance" is a plain linear attenuation (0 = full, 255 = silent):
  // it carries volume × distance gain; the panning carries the ears' shares.
  const int attenuation = 255 - ToByte(v.Params.Volume * mix.Gain);
  // Pan 0.6 leaves the left ear a share of 0.4, so left is 102 and right 255.
  const int left = ToByte(mix.LeftShare()), right = ToByte(mix.RightShare());
  if (left != v.Left || right != v.Right) {
    Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
    v.Left = left;
    v.Right = right;
  }
  if (attenuation != v.Attenuation) {
    Mix_SetDistance(channel, static_cast<Uint8>(attenuation));
    v.Attenuation = attenuation;
  }
}

// Reports the values remembered by ApplyMix without querying the mixer.
std::optional<MixerAudioBackend::ChannelMix> MixerAudioBackend::AppliedMix(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  if (channel < 0) return std::nullopt;
  const Voice& v = *m_Channels[channel];
  return ChannelMix{v.Left, v.Right, v.Attenuation};
}

}  // namespace crash
