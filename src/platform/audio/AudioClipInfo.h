#pragma once
// What a sound file's headers say without decoding it: its format and, where the header carries
// it, its length. The silent back end ends non-looping voices after this length; both back ends
// use the format check to name a file they cannot play.

#include <optional>
#include <string>
#include <string_view>

namespace crash {

enum class AudioFileFormat { Unknown, OggVorbis, OggOpus, Mp3, Wav };

struct AudioClipInfo {
  AudioFileFormat Format = AudioFileFormat::Unknown;
  /// Seconds of audio, when the headers tell it (Ogg: last granule position; MP3: the
  /// Xing/Info frame count less the encoder's gap, else size over bit rate; WAV: data size).
  std::optional<float> LengthSeconds;
  /// Why the file cannot be played ("no such file", "not an Ogg, MP3 or WAV file" ...);
  /// empty when it looks playable.
  std::string Problem;

  bool Playable() const { return Problem.empty(); }
};

/// Reads the headers (and for Ogg the last page) of the file at `path`. Never throws; a missing,
/// empty or unrecognised file comes back with a Problem.
AudioClipInfo ReadAudioClipInfo(const std::string& path);

/// The one warning a back end logs for a file it cannot play: names the file and the problem.
std::string UnplayableClipMessage(const std::string& path, std::string_view problem);

}  // namespace crash
