#pragma once
// The file of a recorded ride ("*.ride"): compact, versioned, checked.
//
//   "CLRIDE" 0x1A 0x0A     magic (the last two bytes catch text-mode and truncating copies)
//   u16 version            kVersion; a newer file is refused, never half-read
//   body                   varints (LEB128), floats as their 4 little-endian bytes, strings as
//                          length + bytes: the seed, the start shortcut, the native answer, the
//                          settings text, the outcome, then the frames. A frame is one flags byte
//                          (new length, input before, input during, video answers) and only what
//                          its flags name, so a frame like the one before it costs one byte.
//   u32 FNV-1a of body     a damaged body is refused
//
// Reading checks every count against the bytes left, so no file can make it allocate more than
// the file's own size allows, and every failure names the file and the problem.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/RideRecording.h"

namespace crash {

struct ReplayFileResult {
  std::optional<RideRecording> Recording;
  std::string Error;  // with no recording: why, naming the file
};

class ReplayFile {
 public:
  static constexpr std::uint16_t kVersion = 1;
  static constexpr const char* kExtension = ".ride";

  static std::string Encode(const RideRecording& recording);
  /// The file around an encoded body: magic, version and checksum.
  static std::string Wrap(std::string_view body);
  /// `name` says which file the bytes came from in the error.
  static ReplayFileResult Decode(std::string_view bytes, const std::string& name);
  static ReplayFileResult Load(const std::string& path);
  /// Writes a temporary file beside `path` and renames it over; false with `error` set.
  static bool Save(const std::string& path, const RideRecording& recording, std::string& error);
};

}  // namespace crash
