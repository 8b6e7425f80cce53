#pragma once
// The file of a ghost ("level<N>-best.ghost" beside the level's best ride): framed like a ride
// recording (BinaryFields: "CLGHOST" 0x1A 0x0A, a 16-bit version, the body, its checksum).
// The body: the level, the vehicle, the part paths, the check point clocks, then the samples:
// the clock, the vehicle's world pose (7 floats), a bit per part saying whether its local pose
// changed since the sample before, and the changed poses (7 floats each), so the parts that
// ride rigidly on the vehicle cost a bit a sample. A newer, foreign or damaged file is refused
// with a message naming it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/GhostTrack.h"

namespace crash {

struct GhostFileResult {
  std::optional<GhostTrack> Track;
  std::string Error;  // with no track: why, naming the file
};

class GhostFile {
 public:
  static constexpr std::uint16_t kVersion = 1;
  static constexpr const char* kExtension = ".ghost";

  static std::string Encode(const GhostTrack& track);
  /// The file around an encoded body: magic, version and checksum.
  static std::string Wrap(std::string_view body);
  static GhostFileResult Decode(std::string_view bytes, const std::string& name);
  static GhostFileResult Load(const std::string& path);
  static bool Save(const std::string& path, const GhostTrack& track, std::string& error);
};

}  // namespace crash
