#pragma once
// Decoded clips by file path. Each file is decoded once (Ogg, MP3 or WAV, converted to the
// device's format) and kept until the cache goes; a file that cannot be played is warned about
// once and remembered as such, so a sound asked for every frame does not flood the log.
// Music is decoded the same way rather than streamed: two tracks must overlap while one fades
// out and the next fades in, and the mixer streams only one.

#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace crash {

class MixerChunkCache {
 public:
  MixerChunkCache() = default;
  ~MixerChunkCache();
  MixerChunkCache(const MixerChunkCache&) = delete;
  MixerChunkCache& operator=(const MixerChunkCache&) = delete;

  /// The decoded clip (owned by the cache), or nullptr when the file is missing or undecodable.
  /// Needs an open device.
  Mix_Chunk* Get(const std::string& path);

 private:
  static Mix_Chunk* Decode(const std::string& path);

  std::unordered_map<std::string, Mix_Chunk*> m_Chunks;
};

}  // namespace crash
