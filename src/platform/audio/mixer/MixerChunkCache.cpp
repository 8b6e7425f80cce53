#include "platform/audio/mixer/MixerChunkCache.h"

#include <SDL_mixer.h>

#include "platform/audio/AudioClipInfo.h"
#include "platform/engine/Log.h"

namespace crash {

MixerChunkCache::~MixerChunkCache() {
  for (auto& [path, chunk] : m_Chunks)
    if (chunk) Mix_FreeChunk(chunk);
}

Mix_Chunk* MixerChunkCache::Get(const std::string& path) {
  auto it = m_Chunks.find(path);
  if (it == m_Chunks.end()) it = m_Chunks.emplace(path, Decode(path)).first;
  return it->second;
}

Mix_Chunk* MixerChunkCache::Decode(const std::string& path) {
  // The header check names the usual problems (missing, empty, not a sound) in the same words
  // as the silent back end; the decoder then has the last word on the rest.
  const AudioClipInfo info = ReadAudioClipInfo(path);
  if (!info.Playable()) {
    Log::Warning(UnplayableClipMessage(path, info.Problem));
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) Log::Warning(UnplayableClipMessage(path, std::string("cannot decode it: ") + Mix_GetError()));
  return chunk;
}

}  // namespace crash
