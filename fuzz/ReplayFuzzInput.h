#pragma once
// The check the ride-file fuzz target runs on each input, shared with the unit test that replays
// its seed corpus. The bytes are read twice: as a whole file, and as the body of a file with a
// good checksum (so the fuzzer reaches the body's reader instead of stopping at the checksum).
// Either way, reading must not crash, a refusal must name the file, and an accepted recording
// must write out and read back to the same bytes.

#include <string>
#include <string_view>

#include "app/ReplayFile.h"

namespace crash::fuzz {

inline bool RideBytesBehave(std::string_view bytes) {
  const ReplayFileResult read = ReplayFile::Decode(bytes, "fuzz.ride");
  if (!read.Recording) return read.Error.rfind("fuzz.ride: ", 0) == 0;
  const std::string written = ReplayFile::Encode(*read.Recording);
  const ReplayFileResult reread = ReplayFile::Decode(written, "fuzz.ride");
  return reread.Recording && ReplayFile::Encode(*reread.Recording) == written;
}

inline bool RideInputBehaves(std::string_view bytes) {
  return RideBytesBehave(bytes) && RideBytesBehave(ReplayFile::Wrap(bytes));
}

}  // namespace crash::fuzz
